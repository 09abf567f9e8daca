#include "prompt/fault_line.h"

#include <cstring>

#include "engine/engine.h"
#include "platform/console/console.h"
#include "prompt/prompt_texts.h"

namespace prompt {
namespace {

constexpr int LIGHT_GREY = 7, BLUE = 1, BLACK = 0;
constexpr int HIGHLIGHT_BACKGROUND = 15;  // the console keeps the low three bits: light grey

void put_range(const char* from, const char* to) {
  for (; from < to; ++from) platform::console_putch(static_cast<std::uint8_t>(*from));
}

}  // namespace

void print_fault_line(const char* line, const char* fault) {
  platform::console_print(prompt_texts().not_expected);
  platform::console_set_background(BLACK);
  platform::console_set_text_color(LIGHT_GREY);
  put_range(line, fault);

  const char* run_end = engine::fault_run_end(fault);
  platform::console_set_background(HIGHLIGHT_BACKGROUND);
  platform::console_set_text_color(BLUE);
  put_range(fault, run_end);

  platform::console_set_background(BLACK);
  platform::console_set_text_color(LIGHT_GREY);
  platform::console_puts(run_end);
  platform::console_putch('.');
}

}  // namespace prompt
