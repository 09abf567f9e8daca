#include "plotter/shell/render_command.h"

#include <cstdio>

#include "cmdline/quoted_text.h"
#include "cmdline/standard_output.h"
#include "engine/engine.h"
#include "engine/script_line.h"
#include "gfx/gfx.h"
#include "gfx/text_mode_guard.h"
#include "lineinput/line_editor.h"
#include "lineinput/offered_number.h"
#include "plotter/export/picture_file.h"
#include "plotter/export/output_formats.h"
#include "plotter/scene/resolutions.h"
#include "plotter/window/window_3d.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_file.h"
#include "plotter/settings/settings_format.h"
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

// A script gets a picture from any Settings.DAT: the fields a file lacks, or gives no number
// for, take their defaults (where the interactive review would ask for them), and a file
// that cannot be read is left for the defaults; either is said once.
void settings_from_file(PlotSettings& settings, const SettingsFileRead& file) {
  if (!file.unreadable.empty()) {
    std::fprintf(stderr, "surflux: %s cannot be read (%s): the default settings are used\n", SETTINGS_FILE,
                 file.unreadable.c_str());
    return;
  }
  if (!file.read) return;  // none there, or a history entry refused: the defaults are in place
  const std::vector<std::string> defaulted = default_fields_not_read(file.keys, settings);
  if (defaulted.empty()) return;
  std::string keys;
  for (const std::string& key : defaulted) keys += (keys.empty() ? "" : ", ") + key;
  std::fprintf(stderr, "surflux: %s gives no value for %s: the defaults are used\n", SETTINGS_FILE, keys.c_str());
}

// The settings the interactive program would plot with after Enter at every question of
// the settings review.
bool prepare_settings(const RenderRequest& request, PlotterRun& run) {
  PlotSettings& settings = run.settings;
  settings_from_file(settings, run.settings_file);
  std::string error;  // none: the command line has checked every value
  cmdline::apply_options(setting_option_rows(), request.setting_options, settings, error);
  for (const SettingCorrection& correction : settings_accept_offered(settings, run.view)) report(request, correction);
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
    case prompt::ScriptLine::ForeignByte:
      std::fprintf(stderr, "surflux: %s %s\n", cmdline::quoted_text(expression).c_str(), engine::FOREIGN_BYTE_TEXT);
      return false;
    case prompt::ScriptLine::Refused: std::fputs(refusal.c_str(), stderr); return false;
  }
  return false;
}

// Standard output's failure is told once, by the program's exit, as for every other output.
// The exit status: 0 when written.
int write_output(const RenderJob& job, const SurfaceOutput& surface) {
  FileBytes file;
  OutputFault fault;
  if (!output_bytes(*job.format, surface, file, fault)) {
    std::fprintf(stderr, "surflux: %s\n", fault.reason.c_str());
    return fault.refused_option ? cmdline::EXIT_USAGE : EXIT_FAILED;
  }
  if (job.output == STANDARD_OUTPUT) {
    const std::vector<std::uint8_t> bytes = file.joined();
    return cmdline::write_standard_output(bytes.data(), bytes.size()) ? 0 : EXIT_FAILED;
  }
  std::string reason;
  if (write_output_bytes(job.output, file, reason)) return 0;
  std::fprintf(stderr, "surflux: cannot write '%s': %s\n", job.output.c_str(), reason.c_str());
  return EXIT_FAILED;
}

// The exit status: 0 when the file was written.
int render(PlotterRun& run, const RenderJob& job, const SurfaceFileOptions& options) {
  release_function(run);
  if (!accept(run, job.expression)) return EXIT_FAILED;
  if (enter_window_mode(run.settings, run.view) != 0) return EXIT_FAILED;  // the none display takes every mode
  TextModeGuard text_mode;
  const SurfaceOutput surface{&run.settings, &run.view, run.parser_tree.get(), &run.output_box, options, static_cast<int>(YAW_RANGE.low),
                              static_cast<int>(YAW_RANGE.high)};
  const int status = write_output(job, surface);
  text_mode.leave();
  return status;
}

}  // namespace

int run_render(const RenderRequest& request) {
  gfx_use_no_display();
  PlotterRun run;
  if (open_run(run) != 0) return EXIT_FAILED;
  int status = prepare_settings(request, run) ? 0 : EXIT_FAILED;
  for (std::size_t i = 0; status == 0 && i < request.jobs.size(); ++i)
    status = render(run, request.jobs[i], request.files);
  release_function(run);
  lineinput::history_destroy(run.history);
  return status;
}

}  // namespace plotter
