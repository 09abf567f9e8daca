// Calcolith: the expression engine's workbench on the text console.
#include <cstdio>
#include <new>

#include "gfx/gfx.h"
#include "platform/console/console.h"
#include "workbench/workbench.h"

namespace {

constexpr int EXIT_INPUT_ENDED = 3;

}  // namespace

int main() {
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
    return 1;
  }
}
