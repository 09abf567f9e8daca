// Calcolith: the expression engine's workbench on the text console, or expressions
// evaluated for a script (--eval, --table).
#include "cmdline/standard_output.h"
#include "prompt/program_main.h"
#include "workbench/command_line.h"
#include "workbench/eval_command.h"
#include "workbench/run_workbench.h"
#include "workbench/table_command.h"

namespace {

// Turns the command line into one of three runs, two without the console and one on it, and hands
// the run's status to finish_standard_output, whose result is the exit status.
constexpr prompt::ProgramNames CALCOLITH{"Calcolith", "calcolith", ""};

int run(int argc, char** argv) {
  workbench::CommandLine command;
  // Any status but GO_ON ends the program here, before a mode is looked at.
  if (const int status = workbench::read_command_line(argc, argv, command); status != cmdline::GO_ON)
    return status;
  switch (command.mode) {
    case workbench::Mode::Eval:
      return prompt::run_without_console(CALCOLITH, [&] { return workbench::run_eval(command.request); });
    case workbench::Mode::Table:
      return prompt::run_without_console(CALCOLITH, [&] { return workbench::run_table(command.table); });
    case workbench::Mode::Interactive:
      break;
  }
  return prompt::run_on_console(CALCOLITH, workbench::run_workbench);
}

}  // namespace

// The run is an argument, so it has returned before finish_standard_output begins.
int main(int argc, char** argv) { return cmdline::finish_standard_output(CALCOLITH.command, run(argc, argv)); }
