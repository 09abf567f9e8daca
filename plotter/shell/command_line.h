#pragma once
// Surflux's command line: nothing for the interactive plotter, --render for pictures.
#include "cmdline/options.h"
#include "plotter/shell/render_command.h"

namespace plotter {

struct CommandLine {
  bool render = false;  // false: the interactive program
  RenderRequest request;
};

// cmdline::GO_ON with command filled in; otherwise the exit status, after --help or --version has
// been printed on standard output or a fault named on standard error.
int read_command_line(int argc, const char* const* argv, CommandLine& command);

}  // namespace plotter
