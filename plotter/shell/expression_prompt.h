#pragma once
// The text-mode dialogue in front of every plot: the help box, the prompt, its commands
// and error boxes, until a function passes every check or the user quits.
#include <cstdint>

#include "plotter/shell/plotter_run.h"
#include "prompt/expression_stages.h"

namespace plotter {

// The prompt's text; the edit starts in the column after it.
constexpr const char* PLOTTER_PROMPT = " [\"quit\" exits] z= f(x,y)= ";

// 0 when a function was accepted: its Parser Tree (simplified and folded), Output Tree and
// Output Box are in run, and saveOnExit is 1. 1 on "quit", or when the entered line cannot
// be recorded in the history.
std::int16_t expression_prompt(PlotterRun& run);

// Takes the prepared function's trees into run and typesets it into run's empty Output Box.
void keep_function(PlotterRun& run, prompt::PreparedExpression& expression);

}  // namespace plotter
