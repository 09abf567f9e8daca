#include "workbench/fault_line.h"

#include <cstring>

#include "platform/console/console.h"

namespace workbench {
namespace {

constexpr int LIGHT_GREY = 7, BLUE = 1, BLACK = 0;
constexpr int HIGHLIGHT_BACKGROUND = 15;  // the console keeps the low three bits: light grey

// The highlighted run ends before the next operator, parenthesis, comma or point.
bool ends_run(char c) { return c == '\0' || (c >= '(' && c <= '/') || c == '^'; }

void put_range(const char* from, const char* to) {
  for (; from < to; ++from) platform::console_putch(static_cast<std::uint8_t>(*from));
}

}  // namespace

void print_fault_line(const char* line, const char* fault) {
  platform::console_print("Not expected: ");
  platform::console_set_background(BLACK);
  platform::console_set_text_color(LIGHT_GREY);
  put_range(line, fault);

  const char* run_end = fault + 1;
  while (!ends_run(*run_end)) ++run_end;
  platform::console_set_background(HIGHLIGHT_BACKGROUND);
  platform::console_set_text_color(BLUE);
  put_range(fault, run_end);

  platform::console_set_background(BLACK);
  platform::console_set_text_color(LIGHT_GREY);
  platform::console_puts(run_end);
  platform::console_putch('.');
}

}  // namespace workbench
