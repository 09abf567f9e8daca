/*
 * Builds the transcript text from console output, with line_open carrying from one call to the
 * next whether the current line still needs a break.
 */
#include "platform/console/transcript.h"

#include "platform/console/cp437.h"

namespace platform {
namespace {

void line_break(Transcript& transcript) {
  transcript.text += '\n';
  transcript.line_open = false;
}

}  // namespace

void transcript_put(Transcript& transcript, std::uint8_t ch, const PutEffect& effect) {
  if (effect.bell) {
    transcript.text += '\a';
    transcript.line_open = true;
  }
  if (effect.wiped) return;
  if (effect.drew) {
    append_utf8(transcript.text, cp437_to_unicode(ch));
    transcript.line_open = true;
  }
  // Breaks even when line_open is false, so an empty row stays as a blank line.
  if (effect.new_row && !effect.same_line) line_break(transcript);
}

void transcript_leave_row(Transcript& transcript) {
  if (transcript.line_open) line_break(transcript);
}

}  // namespace platform
