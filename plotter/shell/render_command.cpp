#include "plotter/shell/render_command.h"

#include <cstdio>

#include "cmdline/standard_output.h"
#include "engine/engine.h"
#include "gfx/gfx.h"
#include "gfx/text_mode_guard.h"
#include "lineinput/line_editor.h"
#include "lineinput/offered_number.h"
#include "plotter/renderer/picture_file.h"
#include "plotter/renderer/output_formats.h"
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

bool given(const RenderRequest& request, const char* option) {
  for (const cmdline::Given& setting : request.setting_options)
    if (std::string(setting.option->name) == option) return true;
  return false;
}

// "surflux: --grid 41 is not a multiple of 4: drawn with 44"
void report(const RenderRequest& request, const SettingCorrection& correction) {
  const std::string value = lineinput::shortest_number_text(correction.given);
  const std::string source = given(request, correction.option) ? std::string("--") + correction.option + " " + value
                                                               : std::string(correction.option) + " " + value +
                                                                     " in Settings.DAT";
  std::fprintf(stderr, "surflux: %s %s: drawn with %s\n", source.c_str(), correction.reason.c_str(),
               lineinput::shortest_number_text(correction.drawn).c_str());
}

// The settings the interactive program would plot with after Enter at every question of
// the settings review.
bool prepare_settings(const RenderRequest& request) {
  std::string error;  // none: the command line has checked every value
  cmdline::apply_options(setting_option_rows(), request.setting_options, settings, error);
  for (const SettingCorrection& correction : settings_accept_offered()) report(request, correction);
  if (resolution_of(settings.vMode) != nullptr) return true;
  // The review would ask again and again; a script cannot answer.
  std::fprintf(stderr, "surflux: the resolution in Settings.DAT is not 1 to 4; give --resolution\n");
  return false;
}

// The function checked as the prompt checks it; the reason on standard error if refused.
bool accept(PlotterRun& run, const std::string& expression) {
  prompt::PreparedExpression prepared;
  std::string refusal;
  switch (prompt::prepare_script_line(expression, run.options, run.line, prepared, refusal)) {
    case prompt::ScriptLine::Ready: keep_function(run, prepared); return true;
    case prompt::ScriptLine::TooLong:
      std::fprintf(stderr, "surflux: the function is longer than a line (%zu characters)\n",
                   static_cast<std::size_t>(engine::longest_input_line(run.options.variant)));
      return false;
    case prompt::ScriptLine::Refused: std::fputs(refusal.c_str(), stderr); return false;
  }
  return false;
}

// Standard output's failure is told once, by the program's exit, as for every other output.
bool write_output(const RenderJob& job, const SurfaceOutput& surface) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!output_bytes(*job.format, surface, bytes, reason)) {
    std::fprintf(stderr, "surflux: %s\n", reason.c_str());
    return false;
  }
  if (job.output == STANDARD_OUTPUT) return cmdline::write_standard_output(bytes.data(), bytes.size());
  if (replace_with_bytes(job.output, bytes, reason)) return true;
  std::fprintf(stderr, "surflux: cannot write '%s': %s\n", job.output.c_str(), reason.c_str());
  return false;
}

bool render(PlotterRun& run, const RenderJob& job, const SurfaceFileOptions& options) {
  release_function(run);
  if (!accept(run, job.expression)) return false;
  if (enter_window_mode() != 0) return false;  // the none display takes every mode
  TextModeGuard text_mode;
  const SurfaceOutput surface{run.parser_tree.get(), &run.output_box, options, static_cast<int>(YAW_RANGE.low),
                              static_cast<int>(YAW_RANGE.high)};
  const bool written = write_output(job, surface);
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
