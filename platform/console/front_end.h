#pragma once
// What the console core needs from the thing that shows the screen and brings the keys.
#include <cstdint>
#include <deque>

#include "platform/console/screen_model.h"

namespace platform {

enum class KeyWait { Keys, Timeout, Ended };

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // One character went through the model.
  virtual void written(std::uint8_t ch, const PutEffect& effect) = 0;
  // The cursor was put on another row, or the screen was cleared.
  virtual void left_row() = 0;
  // Show everything written so far: output is buffered until a key is awaited.
  virtual void show(ScreenModel& model) = 0;
  // Appends arrived key codes. Waits up to timeout_ms (-1: until a key or the end of input).
  virtual KeyWait wait_keys(std::deque<std::uint8_t>& codes, int timeout_ms) = 0;
  // Drops the keys typed ahead in its input; false when this input keeps them (a script
  // types ahead), and then the keys already queued stay too.
  virtual bool discard_keys() = 0;
};

}  // namespace platform
