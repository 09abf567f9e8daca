#include "plotter/shell/plotter_run.h"

#include "platform/console/console.h"
#include "typeset/output_tree.h"

namespace plotter {

void release_function(PlotterRun& run) {
  typeset::free_output_box(run.outputBox);
  typeset::free_output_tree(run.outputTree);
  engine::free_parse_tree(run.parserTree);
}

void wait_for_one_key() {
  if (platform::console_getch() == 0) platform::console_getch();
}

}  // namespace plotter
