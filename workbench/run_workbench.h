#pragma once
// Calcolith, the workbench of the expression engine: an expression is parsed, simplified,
// typeset and folded once, then evaluated as often as the user asks while the run is timed,
// and finally shown on the formula screen, where a picked sub-expression goes back into
// the history.
#include <cstdint>

#include "engine/variant.h"
#include "lineinput/history.h"

namespace workbench {

constexpr const char* PROMPT = "Function [\"quit\" to exit] f(x,y): ";

// What the run keeps from one line to the next besides the history: how its lines are read
// (the Smart Decimal Handler starts on; "switchdecimal" flips it) and the point last given.
struct WorkbenchState {
  engine::ParseOptions options{true, engine::Variant::Workbench};
  double x = 0.0;
  double y = 0.0;
};

// The whole program on the open console: 1 when the history cannot be set up, else 0 once
// the user quits. A key read past the end of the input throws platform::InputEnded.
int run_workbench();

// One pass of the loop: reads a line and runs a command or the expression pipeline.
// line and initial_text are buffers of 256 characters. 0 to go on, 1 to end the program.
std::int16_t workbench_step(const char* prompt, char* line, char* initial_text,
                            lineinput::ExpressionHistory& history, WorkbenchState& state);

}  // namespace workbench
