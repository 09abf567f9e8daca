#pragma once
// A prepared expression, from its typesetting through the validating evaluation and the
// timed run to the formula stage, and freed again.
#include <cstdint>

#include "lineinput/history.h"
#include "prompt/expression_stages.h"
#include "workbench/run_workbench.h"

namespace workbench {

// line is the buffer of 256 characters the expression was read into. Ends with the
// prompt printed again. 0 to go on, 1 to end the program.
std::int16_t run_expression_pipeline(const char* prompt, prompt::PreparedExpression& expression, char* line,
                                     lineinput::ExpressionHistory& history, WorkbenchState& state);

// Frees the Output Tree and the Parser Tree, each with a message, and prints the prompt.
void free_expression(const char* prompt, prompt::PreparedExpression& expression);

}  // namespace workbench
