// Surflux: a 3D surface plotter for z = f(x,y), or its pictures written to files for a
// script (--render).
#include "cmdline/standard_output.h"
#include "engine/engine.h"
#include "plotter/shell/command_line.h"
#include "plotter/shell/render_command.h"
#include "plotter/shell/plotter_run.h"
#include "prompt/program_main.h"

namespace {

constexpr prompt::ProgramNames SURFLUX{"Surflux", "surflux", "surflux: "};

int run(int argc, char** argv) {
  plotter::CommandLine command;
  if (const int status = plotter::read_command_line(argc, argv, command); status != cmdline::GO_ON)
    return status;
  if (command.render) return prompt::run_without_console(SURFLUX, [&] { return plotter::run_render(command.request); });
  return prompt::run_on_console(SURFLUX, plotter::run_surflux);
}

}  // namespace

int main(int argc, char** argv) { return cmdline::finish_standard_output(SURFLUX.command, run(argc, argv)); }
