// The program entry: the history with its samples, the banner, then one pass after another.
#include "engine/line_limits.h"
#include "platform/console/console.h"
#include "workbench/workbench.h"

namespace workbench {
namespace {

constexpr int EXIT_NO_HISTORY = 1;

bool store_samples(lineinput::ExpressionHistory& history) {
  for (const char* const* sample = sample_expressions; **sample; ++sample) {
    if (lineinput::history_add(history, *sample) != 0) return false;
  }
  return true;
}

}  // namespace

int run_workbench() {
  char line[engine::LINE_BUFFER_SIZE] = {};
  char initial_text[engine::LINE_BUFFER_SIZE] = {};

  lineinput::ExpressionHistory history;
  if (lineinput::history_create(history) != 0) return EXIT_NO_HISTORY;
  if (!store_samples(history)) return EXIT_NO_HISTORY;

  show_banner();
  platform::console_print(PROMPT);
  while (workbench_step(PROMPT, line, initial_text, history) != 1) {
  }
  return 0;
}

}  // namespace workbench
