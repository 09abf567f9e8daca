#include "platform/console/byte_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/base/descriptor_io.h"

namespace platform {
namespace {

// How long an ESC waits for the rest of a sequence before it counts as the Esc key.
constexpr int ESCAPE_WAIT_MS = 25;
// How long a cut-off mouse report waits for its rest: a terminal sends a report in one go,
// so one still short after this was broken off, and must not hold the keys after it.
constexpr auto REPORT_WAIT = std::chrono::milliseconds(500);

using Clock = std::chrono::steady_clock;

enum class Ready { Input, Wake, Timeout };

Ready wait_readable(int fd, int wake_fd, int timeout_ms) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  const nfds_t count = wake_fd >= 0 ? 2 : 1;
  for (;;) {
    int r = poll(fds, count, timeout_ms);
    if (r < 0 && errno == EINTR) {
      if (count == 2) return Ready::Wake;  // a signal may have written to the wake pipe
      continue;
    }
    if (r <= 0) return Ready::Timeout;
    // The wake pipe is looked at first: input that came at the same moment stays unread for the
    // next call.
    if (count == 2 && (fds[1].revents & POLLIN)) return Ready::Wake;
    return Ready::Input;
  }
}

// False at the end of the input.
bool read_some(ByteInput& input, std::deque<std::uint8_t>& codes) {
  std::uint8_t bytes[256];
  const ssize_t n = read_once(input.fd, bytes, sizeof bytes);
  if (n <= 0) return false;
  input.last_read = Clock::now();
  decoder_feed(input.decoder, bytes, static_cast<std::size_t>(n), codes);
  return true;
}

int remaining_ms(Clock::time_point deadline) {
  // Rounds down to whole milliseconds: with 0.9 ms left this gives 0 and the deadline counts as
  // reached.
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// How long the next poll may wait: the caller's wait, cut short while held bytes wait for
// their rest.
int poll_wait(const ByteInput& input, int timeout_ms, Clock::time_point deadline) {
  if (decoder_waiting(input.decoder)) return ESCAPE_WAIT_MS;
  const int wait = timeout_ms < 0 ? -1 : remaining_ms(deadline);
  if (!decoder_holds_report(input.decoder)) return wait;
  const int report_left = remaining_ms(input.last_read + REPORT_WAIT);
  return wait < 0 || report_left < wait ? report_left : wait;
}

// No bytes came for the wait: what is held is taken as it stands, or given up.
void bytes_went_quiet(ByteInput& input, std::deque<std::uint8_t>& codes) {
  if (decoder_waiting(input.decoder)) decoder_finish(input.decoder, codes);
  if (decoder_holds_report(input.decoder) && remaining_ms(input.last_read + REPORT_WAIT) == 0)
    decoder_drop_report(input.decoder);
}

}  // namespace

InputWait input_wait(ByteInput& input, std::deque<std::uint8_t>& codes, int timeout_ms, int wake_fd) {
  const std::size_t before = codes.size();
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  auto arrived = [&] { return codes.size() > before; };
  while (!input.ended) {
    switch (wait_readable(input.fd, wake_fd, poll_wait(input, timeout_ms, deadline))) {
      case Ready::Wake:
        return arrived() ? InputWait::Keys : InputWait::Woken;
      case Ready::Timeout:
        bytes_went_quiet(input, codes);
        if (arrived()) return InputWait::Keys;
        if (timeout_ms >= 0 && remaining_ms(deadline) == 0) return InputWait::Timeout;
        break;
      case Ready::Input:
        if (!read_some(input, codes)) {
          input.ended = true;
          decoder_finish(input.decoder, codes);
        }
        if (arrived()) return InputWait::Keys;
        break;
    }
  }
  return arrived() ? InputWait::Keys : InputWait::Ended;
}

void input_drain(ByteInput& input) {
  std::deque<std::uint8_t> dropped;
  while (!input.ended && wait_readable(input.fd, -1, 0) == Ready::Input) {
    if (!read_some(input, dropped)) input.ended = true;
  }
  decoder_drop_half_key(input.decoder);
}

}  // namespace platform
