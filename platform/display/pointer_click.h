#pragma once
// A click of the left button, in the window (in pixels) and in the terminal (in cells): the
// button pressed and released with the pointer kept within a slack of where it went down.
// A drag that strays further is no click, however it ends. A display reports clicks only
// while a screen takes them (ClickKeys).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/base/dos_keys.h"

namespace platform {

class PointerClick {
 public:
  explicit PointerClick(int slack) : slack_(slack) {}

  void press(int x, int y) {
    pressed_ = true;
    x_ = x;
    y_ = y;
  }
  void motion(int x, int y) {
    if (std::abs(x - x_) > slack_ || std::abs(y - y_) > slack_) pressed_ = false;
  }
  // True when this release ends a click; x and y are then where the button went down.
  bool release(int& x, int& y) {
    const bool click = pressed_;
    pressed_ = false;
    x = x_;
    y = y_;
    return click;
  }
  void clear() { pressed_ = false; }

 private:
  int slack_;
  bool pressed_ = false;
  int x_ = 0, y_ = 0;
};

// The clicks of one mode, once a screen asked for them: each goes out as 0 KEY_CLICK among
// the display's keys, and its page pixel is kept for the screen to read. A click not out
// yet gives way to a later one.
class ClickKeys {
 public:
  void start() { *this = ClickKeys{}; }  // a new mode: off, nothing kept
  void turn_on() { on_ = true; }
  void clicked(int x, int y) {
    if (!on_) return;
    waiting_ = true;
    waiting_x_ = x;
    waiting_y_ = y;
  }
  void put(std::uint8_t* codes, std::size_t& count, std::size_t capacity) {
    if (!waiting_ || count + 2 > capacity) return;
    codes[count++] = 0;
    codes[count++] = KEY_CLICK;
    waiting_ = false;
    out_ = true;
    x_ = waiting_x_;
    y_ = waiting_y_;
  }
  // The page pixel of the last click that went out.
  bool position(int& x, int& y) const {
    x = x_;
    y = y_;
    return out_;
  }

 private:
  bool on_ = false, waiting_ = false, out_ = false;
  int waiting_x_ = 0, waiting_y_ = 0, x_ = 0, y_ = 0;
};

}  // namespace platform
