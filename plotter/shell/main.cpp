// Surflux: a 3D surface plotter for z = f(x,y).
#include <cstdio>
#include <new>

#include "gfx/gfx.h"
#include "platform/console/console.h"
#include "plotter/shell/surflux_run.h"

int main() {
  platform::console_open("Surflux");
  gfx_set_program_name("Surflux");
  try {
    const int status = plotter::run_surflux();
    platform::console_close();
    return status;
  } catch (const platform::InputEnded& ended) {
    platform::console_close();
    std::fprintf(stderr, "surflux: %s\n", ended.what());
    return 3;
  } catch (const std::bad_alloc&) {
    platform::console_close();
    std::fputs("surflux: out of memory\n", stderr);
    return 1;
  }
}
