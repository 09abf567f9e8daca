#include "platform/console/transcript_front_end.h"

#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

void write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a closed pipe: the output has nowhere to go
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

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
  write_all(output_fd_, transcript.text);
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
