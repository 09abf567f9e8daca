// The red boxed message that says why an entered line was refused.
#include <cstring>

#include "engine/engine.h"
#include "platform/console/console.h"

namespace engine {
namespace {

constexpr int INNER_WIDTH = 78;
constexpr int RED = 4;
constexpr int BLACK = 0;

struct ErrorMessage {
  std::uint8_t code;
  const char* text;
  int blanks_before;  // the blanks after fill the row to 78
};

constexpr ErrorMessage WORKBENCH_MESSAGES[] = {
    {ERR_SYNTAX, "Syntax Error.", 33},
    {ERR_PERMANENT_COMPUTING, "Permanent Computing Error.", 27},
    {ERR_UNBALANCED_PARENTHESES, "Unbalanced Parentheses Error.", 26},
    {ERR_NO_INPUT, "Input Any Valid Expression, Please.", 22},
    {ERR_UNRECOGNIZED_SYMBOL, "Misplaced or Unrecognized Symbol(s).", 23},
};
constexpr ErrorMessage PLOTTER_UNRECOGNIZED = {ERR_UNRECOGNIZED_SYMBOL, "Unrecognized Symbol(s).", 29};

const ErrorMessage* message_for(std::uint8_t code) {
  if (code == ERR_UNRECOGNIZED_SYMBOL && program_variant() == Variant::Plotter) return &PLOTTER_UNRECOGNIZED;
  for (const ErrorMessage& message : WORKBENCH_MESSAGES) {
    if (message.code == code) return &message;
  }
  return nullptr;
}

void repeat(std::uint8_t ch, int count) {
  for (int i = 0; i < count; ++i) platform::console_putch(ch);
}

// A full-width row: left character, 78 inner characters, right character. The console
// wraps after column 80, so no line end is written.
void frame_row(std::uint8_t left, std::uint8_t fill, std::uint8_t right) {
  platform::console_putch(left);
  repeat(fill, INNER_WIDTH);
  platform::console_putch(right);
}

void message_row(const ErrorMessage& message) {
  const int length = static_cast<int>(std::strlen(message.text));
  platform::console_putch(186);
  repeat(' ', message.blanks_before);
  platform::console_puts(message.text);
  repeat(' ', INNER_WIDTH - message.blanks_before - length);
  platform::console_putch(186);
}

}  // namespace

void show_engine_error() {
  platform::console_putch('\a');
  platform::console_set_background(RED);
  frame_row(201, 205, 187);
  if (const ErrorMessage* message = message_for(engine_error)) message_row(*message);
  frame_row(200, 205, 188);
  platform::console_set_background(BLACK);
}

}  // namespace engine
