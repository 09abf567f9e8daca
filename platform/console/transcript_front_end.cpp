/*
 * Gathers output in the transcript through written and left_row, passes it to the output
 * descriptor at show, and translates the results of input_wait into those of a key wait.
 */
#include "platform/console/transcript_front_end.h"

#include "platform/base/descriptor_io.h"

namespace platform {

TranscriptFrontEnd::TranscriptFrontEnd(int input_fd, int output_fd)
    : has_input_(input_fd >= 0), output_fd_(output_fd) {
  input_.fd = input_fd;
}

void TranscriptFrontEnd::written(std::uint8_t ch, const PutEffect& effect) {
  transcript_put(transcript, ch, effect);
}

void TranscriptFrontEnd::left_row() { transcript_leave_row(transcript); }

void TranscriptFrontEnd::show(ScreenModel& model) {
  model.damaged.reset();
  if (output_fd_ < 0) return;
  // A closed pipe refuses the rest: the output has nowhere to go.
  write_fully(output_fd_, transcript.text.data(), transcript.text.size());
  // Only the text goes: line_open carries over, so a row left after this show still gets its line
  // break.
  transcript.text.clear();
}

KeyWait TranscriptFrontEnd::wait_keys(std::deque<std::uint8_t>& codes, int timeout_ms) {
  if (!has_input_) return KeyWait::Ended;
  switch (input_wait(input_, codes, timeout_ms)) {
    case InputWait::Keys: return KeyWait::Keys;
    case InputWait::Ended: return KeyWait::Ended;
    default: return KeyWait::Timeout;
  }
}

bool TranscriptFrontEnd::discard_keys() { return false; }

}  // namespace platform
