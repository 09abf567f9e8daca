// Calcolith: the expression engine's workbench on the text console, or one expression
// evaluated for a script (--eval).
#include <cstdio>
#include <new>

#include "gfx/gfx.h"
#include "platform/console/console.h"
#include "workbench/command_line.h"
#include "workbench/workbench.h"

namespace {

constexpr int EXIT_INPUT_ENDED = 3;
constexpr int EXIT_OUT_OF_MEMORY = 1;

int interactive() {
  platform::console_open("Calcolith");
  gfx_set_program_name("Calcolith");
  try {
    return workbench::run_workbench();
  } catch (const platform::InputEnded& ended) {
    platform::console_close();
    std::fprintf(stderr, "%s\n", ended.what());
    return EXIT_INPUT_ENDED;
  } catch (const std::bad_alloc&) {
    platform::console_close();
    std::fputs("calcolith: out of memory\n", stderr);
    return EXIT_OUT_OF_MEMORY;
  }
}

int evaluate(const workbench::EvalRequest& request) {
  try {
    return workbench::run_eval(request);
  } catch (const std::bad_alloc&) {
    std::fputs("calcolith: out of memory\n", stderr);
    return EXIT_OUT_OF_MEMORY;
  }
}

}  // namespace

int main(int argc, char** argv) {
  workbench::CommandLine command;
  if (const int status = workbench::read_command_line(argc, argv, command); status != workbench::GO_ON)
    return status;
  if (command.eval) return evaluate(command.request);
  return interactive();
}
