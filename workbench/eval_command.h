#pragma once
// calcolith --eval: one expression through the workbench's stages without the console,
// its value on standard output for a script.
#include <cstdint>
#include <string>

namespace workbench {

struct EvalRequest {
  std::string expression;
  double x = 0.0;
  double y = 0.0;
  std::uint32_t times = 0;  // 0: no timed run
  bool typeset = false;     // the typeset formula before the value
};

// On the workbench variant, as main chooses it. 0 with the value printed; 1 with the reason on standard error when the line is refused
// or has no value.
int run_eval(const EvalRequest& request);

}  // namespace workbench
