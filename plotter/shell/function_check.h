#pragma once
// An entered function on its way to the plot, without a word on the console: parsed,
// simplified, typeset and folded. The prompt loop reports the outcome; --render prints it.
#include "plotter/shell/plotter_run.h"

namespace plotter {

enum class FunctionCheck {
  Accepted,       // the three products are in run
  Refused,        // the parse failed: engine_error and fault tell why
  NotComputable,  // a constant part has no value (engine_error is set); nothing is kept
};

// run.line holds the line as the editor returns it; fault is where the parse stopped.
FunctionCheck check_function(PlotterRun& run, char*& fault);

}  // namespace plotter
