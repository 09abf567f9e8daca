#pragma once
// Calcolith's command line: nothing for the interactive workbench, --eval (-e, or one
// expression argument) or --table for a script.
#include "cmdline/options.h"
#include "workbench/eval_command.h"
#include "workbench/table_command.h"

namespace workbench {

enum class Mode { Interactive, Eval, Table };

struct CommandLine {
  Mode mode = Mode::Interactive;
  EvalRequest request;  // for Eval
  TableRequest table;   // for Table
};

// cmdline::GO_ON with command filled in; otherwise the exit status, after --help or --version has
// been printed on standard output or a fault named on standard error.
int read_command_line(int argc, const char* const* argv, CommandLine& command);

}  // namespace workbench
