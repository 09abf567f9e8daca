/*
 * Prints the refused line in three pieces, before, inside and after the run at fault, changing the
 * console's colours between them and leaving light grey on black behind.
 */
#include "prompt/fault_line.h"

#include <cstring>

#include "engine/refusal_text.h"
#include "platform/base/dos_colors.h"
#include "platform/console/console.h"
#include "prompt/prompt_texts.h"

namespace prompt {
namespace {

constexpr int HIGHLIGHT_BACKGROUND = platform::DOS_WHITE;  // the console keeps the low three bits: light grey

void put_range(const char* from, const char* to) {
  // Where char is signed, a byte above 127 would reach console_putch as a negative number without
  // the cast.
  for (; from < to; ++from) platform::console_putch(static_cast<std::uint8_t>(*from));
}

}  // namespace

void print_fault_line(const char* line, const char* fault, engine::Variant variant) {
  platform::console_print(prompt_texts(variant).not_expected);
  platform::console_set_background(platform::DOS_BLACK);
  platform::console_set_text_color(platform::DOS_LIGHT_GRAY);
  put_range(line, fault);

  const char* run_end = engine::fault_run_end(fault);
  platform::console_set_background(HIGHLIGHT_BACKGROUND);
  platform::console_set_text_color(platform::DOS_BLUE);
  put_range(fault, run_end);

  // Set back before the rest is printed, or the highlight would run on.
  platform::console_set_background(platform::DOS_BLACK);
  platform::console_set_text_color(platform::DOS_LIGHT_GRAY);
  platform::console_puts(run_end);
  platform::console_putch('.');
}

}  // namespace prompt
