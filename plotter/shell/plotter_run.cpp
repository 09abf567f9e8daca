#include "plotter/shell/plotter_run.h"

#include "plotter/renderer/view_geometry.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_file.h"
#include "typeset/output_tree.h"

namespace plotter {

std::int16_t open_run(PlotterRun& run) {
  settings = PlotSettings{};
  view = ViewGeometry{};
  run.initialText[0] = '\0';
  saveOnExit = 0;
  if (lineinput::history_create(run.history) != 0) return 1;
  typeset::init_output_box(run.outputBox);
  if (settings_read(run.history) == 1) settings_defaults();
  return 0;
}

void release_function(PlotterRun& run) {
  typeset::free_output_box(run.outputBox);
  typeset::free_output_tree(run.outputTree);
  engine::free_parse_tree(run.parserTree);
}

}  // namespace plotter
