#pragma once
// Calcolith's command line: nothing for the interactive workbench, --eval for a script.
#include "cmdline/options.h"
#include "workbench/eval_command.h"

namespace workbench {

struct CommandLine {
  bool eval = false;  // false: the interactive program
  EvalRequest request;
};

// cmdline::GO_ON with command filled in; otherwise the exit status, after --help or --version has
// been printed on standard output or a fault named on standard error.
int read_command_line(int argc, const char* const* argv, CommandLine& command);

}  // namespace workbench
