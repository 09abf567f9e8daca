// The framed banner that heads the screen after every finished expression.
#include <cstring>

#include "platform/console/console.h"
#include "workbench/workbench.h"

namespace workbench {
namespace {

constexpr int LIGHT_GREY = 7, BLUE = 1, BLACK = 0;
constexpr int INNER_WIDTH = 78;
constexpr int TEXT_INDENT = 3;

constexpr const char* BANNER_LINES[] = {
    "Calcolith, Beta Version 4.43 by Tewellan.",
    "\"Simplify Syntax\", \"Formatted Output 1 & 2\", \"Tokenizer\", \"Back Builder\"",
    "",
    "",
    "(POEM, Parse Once Evaluate Many, algorythm)",
    "Program constants: pi=3.141593 - e=2.718282.",
    "Use arrows Up/Down for historing, \"blast\" to clean buffer.",
    "In the buffer You find some pre-edited expressions to check.",
};

void repeat(std::uint8_t ch, int count) {
  for (int i = 0; i < count; ++i) platform::console_putch(ch);
}

// Full-width rows need no line end: the console wraps after column 80.
void frame_row(std::uint8_t left, std::uint8_t right) {
  platform::console_putch(left);
  repeat(205, INNER_WIDTH);
  platform::console_putch(right);
}

void content_row(const char* text) {
  platform::console_putch(186);
  repeat(' ', TEXT_INDENT);
  platform::console_puts(text);
  repeat(' ', INNER_WIDTH - TEXT_INDENT - static_cast<int>(std::strlen(text)));
  platform::console_putch(186);
}

}  // namespace

void show_banner() {
  platform::console_set_text_color(LIGHT_GREY);
  platform::console_clear();
  platform::console_set_background(BLUE);
  frame_row(201, 187);
  for (const char* text : BANNER_LINES) content_row(text);
  frame_row(200, 188);
  platform::console_putch('\n');
  platform::console_set_background(BLACK);
}

}  // namespace workbench
