#pragma once
// Keys read as bytes from a file descriptor (a terminal or a pipe) and decoded.
#include <chrono>
#include <cstdint>
#include <deque>

#include "platform/console/key_decoder.h"

namespace platform {

struct ByteInput {
  int fd = 0;
  KeyDecoder decoder;
  bool ended = false;  // the descriptor reached its end
  std::chrono::steady_clock::time_point last_read{};  // when bytes last came
};

enum class InputWait { Keys, Timeout, Ended, Woken };

// Waits up to timeout_ms (-1 without limit) for at least one key; a readable wake_fd
// (when not -1) ends the wait early with Woken, leaving its bytes for the caller. A mouse
// report cut off is dropped once the input, waited on, has been quiet for half a second
// after its last bytes (bytes read late, after no wait, may still be its rest).
InputWait input_wait(ByteInput& input, std::deque<std::uint8_t>& codes, int timeout_ms, int wake_fd = -1);
// Reads and drops every key that is waiting, and any half-received key; mouse reports stay.
void input_drain(ByteInput& input);

}  // namespace platform
