#include "plotter/shell/render_command.h"

#include <cstdio>

#include "engine/engine.h"
#include "gfx/gfx.h"
#include "gfx/text_mode_guard.h"
#include "lineinput/line_editor.h"
#include "platform/files/file_replace.h"
#include "plotter/renderer/mesh_files.h"
#include "plotter/renderer/picture_file.h"
#include "plotter/renderer/surface_mesh.h"
#include "plotter/renderer/turntable.h"
#include "plotter/renderer/resolutions.h"
#include "plotter/renderer/window_3d.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/shell/expression_prompt.h"
#include "plotter/shell/plotter_run.h"
#include "plotter/shell/setting_options.h"
#include "plotter/shell/settings_editor.h"

namespace plotter {
namespace {

constexpr int EXIT_FAILED = 1;

// The settings the interactive program would plot with after Enter at every question of
// the settings review.
bool prepare_settings(const RenderRequest& request) {
  std::string error;  // none: the command line has checked every value
  cmdline::apply_options(setting_option_rows(), request.setting_options, settings, error);
  settings_accept_offered();
  if (resolution_of(settings.vMode) != nullptr) return true;
  // The review would ask again and again; a script cannot answer.
  std::fprintf(stderr, "surflux: the resolution in Settings.DAT is not 1 to 4; give --resolution\n");
  return false;
}

// The function checked as the prompt checks it; the reason on standard error if refused.
bool accept(PlotterRun& run, const std::string& expression) {
  if (!lineinput::typed_line(expression.c_str(), run.line)) {
    // The prompt would have stopped taking keys: a cut line is another function.
    std::fprintf(stderr, "surflux: the function is longer than a line (%zu characters)\n",
                 static_cast<std::size_t>(engine::longest_input_line()));
    return false;
  }
  if (run.line[0] == '\0') {
    engine::engine_error = engine::ERR_NO_INPUT;
    std::fputs(engine::refusal_text(run.line, nullptr).c_str(), stderr);
    return false;
  }
  prompt::PreparedExpression prepared;
  const prompt::Preparation preparation = prompt::prepare_expression(run.line, prepared);
  if (preparation == prompt::Preparation::Ready) {
    keep_function(run, prepared);
    return true;
  }
  const bool refused = preparation == prompt::Preparation::Refused;
  std::fputs(engine::refusal_text(run.line, refused ? prepared.fault : nullptr).c_str(), stderr);
  return false;
}

bool ends_with(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool cannot_write(const std::string& path) {
  std::fprintf(stderr, "surflux: cannot write '%s'\n", path.c_str());
  return false;
}

bool write_bytes(const std::string& path, const std::string_view bytes) {
  return platform::replace_file(path.c_str(), bytes, platform::LinkRule::Replace) || cannot_write(path);
}

bool write_mesh(PlotterRun& run, const RenderJob& job, const SurfaceFileOptions& options) {
  const SurfaceGrid grid = sample_surface_grid(run.parser_tree.get());
  Mesh mesh;
  std::string reason;
  if (!options.solid) mesh = surface_mesh(grid);
  else if (!solid_mesh(grid, options.solidDepth, mesh, reason)) {
    std::fprintf(stderr, "surflux: no solid for --solid: %s\n", reason.c_str());
    return false;
  }
  if (ends_with(job.output, ".obj")) return write_bytes(job.output, obj_text(mesh));
  const std::vector<std::uint8_t> bytes = stl_bytes(mesh);
  return write_bytes(job.output, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool write_turntable(PlotterRun& run, const RenderJob& job, const SurfaceFileOptions& options) {
  std::vector<std::uint8_t> bytes;
  const std::vector<std::int16_t> yaws = turntable_yaws(10, 80, options.yawStep);
  if (!turntable_gif(run.parser_tree.get(), run.output_box, yaws, (options.frameDelay + 5) / 10, bytes)) return false;
  return write_bytes(job.output, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool write_output(PlotterRun& run, const RenderJob& job, const SurfaceFileOptions& options) {
  if (ends_with(job.output, ".stl") || ends_with(job.output, ".obj")) return write_mesh(run, job, options);
  if (ends_with(job.output, ".gif")) return write_turntable(run, job, options);
  draw_first_picture(run.parser_tree.get(), run.output_box);
  return write_picture_file(job.output) || cannot_write(job.output);
}

bool render(PlotterRun& run, const RenderJob& job, const SurfaceFileOptions& options) {
  release_function(run);
  if (!accept(run, job.expression)) return false;
  if (enter_window_mode() != 0) return false;  // the none display takes every mode
  TextModeGuard text_mode;
  const bool written = write_output(run, job, options);
  text_mode.leave();
  return written;
}

}  // namespace

int run_render(const RenderRequest& request) {
  gfx_use_no_display();
  PlotterRun run;
  if (open_run(run) != 0) return EXIT_FAILED;
  bool done = prepare_settings(request);
  for (std::size_t i = 0; done && i < request.jobs.size(); ++i) done = render(run, request.jobs[i], request.files);
  release_function(run);
  lineinput::history_destroy(run.history);
  return done ? 0 : EXIT_FAILED;
}

}  // namespace plotter
