// Surflux: a 3D surface plotter for z = f(x,y), or its pictures written to files for a
// script (--render).
#include <cstdio>
#include <new>

#include "gfx/gfx.h"
#include "platform/console/console.h"
#include "plotter/shell/command_line.h"
#include "plotter/shell/surflux_run.h"

namespace {

constexpr int EXIT_INPUT_ENDED = 3;
constexpr int EXIT_OUT_OF_MEMORY = 1;

int interactive() {
  platform::console_open("Surflux");
  gfx_set_program_name("Surflux");
  try {
    const int status = plotter::run_surflux();
    platform::console_close();
    return status;
  } catch (const platform::InputEnded& ended) {
    platform::console_close();
    std::fprintf(stderr, "surflux: %s\n", ended.what());
    return EXIT_INPUT_ENDED;
  } catch (const std::bad_alloc&) {
    platform::console_close();
    std::fputs("surflux: out of memory\n", stderr);
    return EXIT_OUT_OF_MEMORY;
  }
}

int render(const plotter::RenderRequest& request) {
  try {
    return plotter::run_render(request);
  } catch (const std::bad_alloc&) {
    std::fputs("surflux: out of memory\n", stderr);
    return EXIT_OUT_OF_MEMORY;
  }
}

}  // namespace

int main(int argc, char** argv) {
  plotter::CommandLine command;
  if (const int status = plotter::read_command_line(argc, argv, command); status != plotter::GO_ON)
    return status;
  if (command.render) return render(command.request);
  return interactive();
}
