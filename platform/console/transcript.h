#pragma once
// The console's output as plain UTF-8 text, in the order it was written: what a pipe or a
// test sees instead of a screen. A line break stands wherever the output moved to a new row,
// but for the wraps of an edited line, which a transcript keeps as the one line it is; the
// blanks of a wipe are left out.
#include <cstdint>
#include <string>

#include "platform/console/screen_model.h"

namespace platform {

struct Transcript {
  std::string text;
  bool line_open = false;  // characters written since the last line break
};

void transcript_put(Transcript& transcript, std::uint8_t ch, const PutEffect& effect);
// The cursor was put on another row, or the screen was cleared: the next output starts a
// new line, without a blank line when nothing was written since the last break.
void transcript_leave_row(Transcript& transcript);

}  // namespace platform
