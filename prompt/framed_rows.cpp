/*
 * Draws frame rows character by character at the console's cursor, in the colours already set.
 */
#include "prompt/framed_rows.h"

#include <cstdint>
#include <cstring>

#include "platform/console/console.h"

namespace prompt {
namespace {

constexpr int INNER_WIDTH = 78;

void repeat(std::uint8_t ch, int count) {
  for (int i = 0; i < count; ++i) platform::console_putch(ch);
}

void frame_row(std::uint8_t left, std::uint8_t right) {
  platform::console_putch(left);
  repeat(205, INNER_WIDTH);
  platform::console_putch(right);
}

}  // namespace

void frame_top_row() { frame_row(201, 187); }

void frame_bottom_row() { frame_row(200, 188); }

void frame_text_row(const char* text, int blanks_before) {
  platform::console_putch(186);
  repeat(' ', blanks_before);
  platform::console_puts(text);
  // With 20 blanks before a text of 30, 28 follow: 78 in all. Blanks and text together must not
  // exceed 78, or the row outgrows 80 columns.
  repeat(' ', INNER_WIDTH - blanks_before - static_cast<int>(std::strlen(text)));
  platform::console_putch(186);
}

}  // namespace prompt
