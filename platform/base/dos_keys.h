#pragma once
// The key codes of the DOS keyboard, as every front end delivers them: ordinary keys as
// their CP437 code, extended keys as 0 followed by a scan code.
#include <cstdint>

namespace platform {

// Ordinary keys that are not printable characters.
enum PlainKey : std::uint8_t {
  KEY_BACKSPACE = 8,
  KEY_TAB = 9,
  KEY_ENTER = 13,
  KEY_ESCAPE = 27,
};

// Extended keys arrive as 0 followed by one of these codes.
enum ExtendedKey : std::uint8_t {
  KEY_CTRL_AT = 3, KEY_SHIFT_TAB = 15,
  KEY_F1 = 59, KEY_F10 = 68,
  KEY_HOME = 71, KEY_UP = 72, KEY_PGUP = 73, KEY_LEFT = 75, KEY_RIGHT = 77,
  KEY_END = 79, KEY_DOWN = 80, KEY_PGDN = 81, KEY_INS = 82, KEY_DEL = 83,
  // No key of the DOS keyboard: a click on a page whose screen asked for clicks
  // (gfx_report_clicks); gfx_click_position says where it was.
  KEY_CLICK = 240,
};

}  // namespace platform
