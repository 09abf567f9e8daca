/*
 * Wraps a program's run so that running out of memory, or of console input, becomes a message and
 * an exit status. The console variant opens the console first and closes it before it reports.
 */
#include "prompt/program_main.h"

#include <cstdio>
#include <new>

#include "gfx/gfx.h"
#include "platform/console/console.h"

namespace prompt {
namespace {

constexpr int EXIT_INPUT_ENDED = 3;
constexpr int EXIT_OUT_OF_MEMORY = 1;

int out_of_memory(const ProgramNames& names) {
  std::fprintf(stderr, "%s: out of memory\n", names.command);
  return EXIT_OUT_OF_MEMORY;
}

}  // namespace

int run_on_console(const ProgramNames& names, int (*run)()) {
  platform::console_open(names.title);
  gfx_set_program_name(names.title);
  try {
    const int status = run();
    platform::console_close();
    return status;
  } catch (const platform::InputEnded& ended) {
    // Closed before the message, which would otherwise be written while the console is still open.
    platform::console_close();
    std::fprintf(stderr, "%s%s\n", names.input_ended_lead, ended.what());
    return EXIT_INPUT_ENDED;
  } catch (const std::bad_alloc&) {
    platform::console_close();
    return out_of_memory(names);
  }
}

int run_without_console(const ProgramNames& names, const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    return out_of_memory(names);
  }
}

}  // namespace prompt
