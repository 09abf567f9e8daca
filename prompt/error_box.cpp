/*
 * Rings the bell and draws a framed message on red, then sets the background to black; an error
 * without a message gets the two border rows with nothing between them.
 */
#include "prompt/error_box.h"

#include "engine/error_messages.h"
#include "platform/base/dos_colors.h"
#include "platform/console/console.h"
#include "prompt/framed_rows.h"

namespace prompt {

void show_error_box(std::uint8_t error, engine::Variant variant) {
  platform::console_putch('\a');
  platform::console_set_background(platform::DOS_RED);
  frame_top_row();
  if (const engine::ErrorMessage* message = engine::error_message(error, variant)) {
    frame_text_row(message->text, message->blanks_before);
  }
  frame_bottom_row();
  platform::console_set_background(platform::DOS_BLACK);
}

}  // namespace prompt
