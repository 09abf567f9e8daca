// Calcolith: the expression engine's workbench on the text console, or one expression
// evaluated for a script (--eval).
#include "engine/globals.h"
#include "engine/variant.h"
#include "prompt/program_main.h"
#include "workbench/command_line.h"
#include "workbench/eval_command.h"
#include "workbench/run_workbench.h"

namespace {

constexpr prompt::ProgramNames CALCOLITH{"Calcolith", "calcolith", ""};

}  // namespace

int main(int argc, char** argv) {
  workbench::CommandLine command;
  if (const int status = workbench::read_command_line(argc, argv, command); status != cmdline::GO_ON)
    return status;
  engine::set_program_variant(engine::Variant::Workbench);
  engine::smart_decimal = 1;  // the workbench starts with the Smart Decimal Handler on
  if (command.eval) return prompt::run_without_console(CALCOLITH, [&] { return workbench::run_eval(command.request); });
  return prompt::run_on_console(CALCOLITH, workbench::run_workbench);
}
