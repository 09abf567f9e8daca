#pragma once
// calcolith --eval: expressions through the workbench's stages without the console, their
// values on standard output for a script, one line each, in the order given. "-" stands for
// the lines of standard input, one expression each.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/operations.h"
#include "prompt/expression_stages.h"

namespace workbench {

struct EvalRequest {
  std::vector<std::string> expressions;
  double x = 0.0;
  double y = 0.0;
  std::uint32_t times = 0;  // 0: no timed run
  bool typeset = false;     // the typeset formula before each value
  bool smart_decimal = false;  // decimals read by the Smart Decimal Handler, as the prompt starts
  bool text = false;        // the expression as the workbench writes it back, in place of its value
  std::vector<engine::TokenKind> derive;  // the derivatives taken, in order (derived_script.h)
};

// On the workbench variant. 0 when every expression printed its value;
// 1 when any line was refused or had no value (its reason on standard error, the others
// printed all the same), when standard input could not be read, or when a value could not be
// written (the reading stops there). A value that is not a number (NaN) is no value; an
// infinity is one. Each line of standard input is answered as soon as it has come.
int run_eval(const EvalRequest& request);

// The expression read as the prompt reads it: true with expression filled in, or false
// with the reason on standard error after lead ("" or "calcolith: line 3: "). A text with
// a byte the editor would not take (a NUL, a control byte, one above 127) is refused. The caller
// releases expression (prompt::release_prepared) when this returns true.
bool prepare_for_script(const std::string& text, const std::string& lead, bool smart_decimal,
                        prompt::PreparedExpression& expression);

}  // namespace workbench
