#include "plotter/shell/plotter_run.h"

#include "engine/engine.h"
#include "lineinput/history.h"
#include "platform/console/console.h"
#include "plotter/export/picture_file.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/window/window_3d.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_file.h"
#include "plotter/shell/expression_prompt.h"
#include "plotter/shell/logo_screen.h"
#include "plotter/shell/settings_editor.h"
#include "plotter/shell/unreadable_settings.h"
#include "prompt/answer_line.h"
#include "typeset/output_tree.h"

namespace plotter {

std::int16_t open_run(PlotterRun& run) {
  run.settings = PlotSettings{};
  run.view = ViewGeometry{};
  run.initial_text[0] = '\0';
  run.saveOnExit = 0;
  if (lineinput::history_create(run.history) != 0) return 1;
  typeset::init_output_box(run.output_box);
  if (settings_read(run.settings, run.history, &run.settings_file) == 1) run.settings = default_settings();
  return 0;
}

void release_function(PlotterRun& run) {
  typeset::free_output_box(run.output_box);
  typeset::free_output_tree(run.output_tree);
  engine::free_parse_tree(run.parser_tree);
}

namespace {

// Once a function was accepted, the settings and the history are offered for saving.
// False when the save was asked for and failed.
bool offer_save(const PlotterRun& run) {
  return run.saveOnExit != 1 || settings_ask_and_save(run.settings, run.history, run.settings_file.functions);
}

// The exit status.
int leave(PlotterRun& run) {
  const bool saved = offer_save(run);
  prompt::release_history(run.history, run.options.variant);
  platform::console_print(" Program Interrupted.\n");
  return saved ? 0 : 1;
}

}  // namespace

int run_surflux() {
  // A save killed in an earlier run left its temporary file: gone now, saved or not.
  remove_abandoned_screenshot_temporaries();
  remove_abandoned_settings_temporaries();
  show_logo();  // a missing picture or graphics mode only skips the logo
  PlotterRun run;
  if (open_run(run) != 0) return 1;
  if (!run.settings_file.unreadable.empty()) show_unreadable_settings(run.settings_file.unreadable);

  for (;;) {
    release_function(run);
    if (expression_prompt(run) == 1) break;
    settings_editor(run.settings, run.view);
    if (enter_window_mode(run.settings, run.view) != 0) {
      offer_save(run);  // the session is not lost with the window
      return 1;
    }
    run_3d_window(run.settings, run.view, run.parser_tree.get(), run.output_box);
  }
  return leave(run);
}

}  // namespace plotter
