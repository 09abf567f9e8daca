#pragma once
// One entered expression, from the history through parsing, typesetting, folding, the
// validating evaluation and the timed run to the formula stage, and freed again.
#include <cstdint>

#include "lineinput/history.h"

namespace workbench {

// line and initial_text are buffers of 256 characters. 0 to go on, 1 to end the program.
std::int16_t run_expression_pipeline(const char* prompt, char* line, char* initial_text,
                                     lineinput::ExpressionHistory& history);

}  // namespace workbench
