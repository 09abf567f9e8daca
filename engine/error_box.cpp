// The red boxed message that says why an entered line was refused.
#include "engine/error_box.h"

#include "engine/framed_rows.h"
#include "engine/globals.h"
#include "engine/variant.h"
#include "platform/base/dos_colors.h"
#include "platform/console/console.h"

namespace engine {
namespace {

struct ErrorMessage {
  std::uint8_t code;
  const char* text;
  int blanks_before;  // the blanks after fill the row to 78
};

// The blanks count towards the row's width: "Syntax Error." has 13 characters after 33 blanks,
// which leaves 32 to reach 78.
constexpr ErrorMessage WORKBENCH_MESSAGES[] = {
    {ERR_SYNTAX, "Syntax Error.", 33},
    {ERR_PERMANENT_COMPUTING, "Permanent Computing Error.", 27},
    {ERR_UNBALANCED_PARENTHESES, "Unbalanced Parentheses Error.", 26},
    {ERR_NO_INPUT, "Input Any Valid Expression, Please.", 22},
    {ERR_UNRECOGNIZED_SYMBOL, "Misplaced or Unrecognized Symbol(s).", 23},
};
constexpr ErrorMessage PLOTTER_UNRECOGNIZED = {ERR_UNRECOGNIZED_SYMBOL, "Unrecognized Symbol(s).", 29};

const ErrorMessage* message_for(std::uint8_t code) {
  // Tested before the table, whose row for the same code would otherwise give the plotter the
  // workbench's wording.
  if (code == ERR_UNRECOGNIZED_SYMBOL && program_variant() == Variant::Plotter) return &PLOTTER_UNRECOGNIZED;
  for (const ErrorMessage& message : WORKBENCH_MESSAGES) {
    if (message.code == code) return &message;
  }
  return nullptr;
}

}  // namespace

const char* engine_error_text() {
  const ErrorMessage* message = message_for(engine_error);
  return message ? message->text : nullptr;
}

// The background is set before the first row so that the whole frame takes it, and afterwards goes
// to black whatever it was before. A code without a message still rings the bell and draws the top
// and bottom rows, with no text between them.
void show_engine_error() {
  platform::console_putch('\a');
  platform::console_set_background(platform::DOS_RED);
  frame_top_row();
  if (const ErrorMessage* message = message_for(engine_error)) {
    frame_text_row(message->text, message->blanks_before);
  }
  frame_bottom_row();
  platform::console_set_background(platform::DOS_BLACK);
}

}  // namespace engine
