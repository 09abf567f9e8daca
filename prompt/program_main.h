#pragma once
// The two ways either program runs from main once its options are read and its variant
// chosen: interactively on the console, or as a script mode without one. Both end an
// out-of-memory run with a message and status 1.
#include <functional>

namespace prompt {

struct ProgramNames {
  const char* title;             // the terminal's and the window's name: "Calcolith"
  const char* command;           // leads the out-of-memory message: "calcolith"
  const char* input_ended_lead;  // leads the end-of-input message ("" or "surflux: ")
};

// Opens the console, runs, and closes it. A key read past the end of the input ends the
// run with status 3, the reason on standard error.
int run_on_console(const ProgramNames& names, int (*run)());

int run_without_console(const ProgramNames& names, const std::function<int()>& run);

}  // namespace prompt
