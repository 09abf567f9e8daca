#pragma once
// Where the kit's shown page appears: a window, the terminal itself, or nowhere. Each
// display is a file of its own (display_<name>.cpp) and one row of the registry
// (platform/screen/display_registry.cpp). One display object lives across mode sets; start
// runs at every graphics mode set and stop at the text mode.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/raster/kit.h"
#include "platform/raster/page_changes.h"

namespace platform {

// Error codes of a failed graphics mode set, as the programs report them.
enum ModeSetError : std::int16_t {
  MODE_OK = 0,
  MODE_ERROR_UNKNOWN_DISPLAY = 1,   // GFX_DISPLAY names no display
  MODE_ERROR_NO_DISPLAY = 2,        // the display asked for cannot start here
  MODE_ERROR_UNKNOWN_MODE = 3,      // a mode number the kit does not have
  MODE_ERROR_CANNOT_SHOW = 4,       // the display cannot show a picture of this size
  MODE_ERROR_NO_SCREEN_SIZE = 5,    // the terminal does not tell its size
};

enum class DisplayKind { None, Window, Terminal };

class Display {
 public:
  virtual ~Display() = default;
  // The kit already holds the new mode. MODE_OK, or an error code with why set to the
  // cause in a few words ("no window: neither DISPLAY nor WAYLAND_DISPLAY is set"); a
  // display that starts may still leave a note in why for the user.
  virtual std::int16_t start(const Kit& kit, std::string& why) = 0;
  // Shows the kit's shown page; changes are the rows that differ from the last present.
  virtual void present(const Kit& kit, const PageChanges& changes) = 0;
  virtual void stop() = 0;
  // The program waits for a key now (and not merely discards the waiting ones).
  virtual void key_wait_begins() = 0;
  // Keys of the display's own (DOS codes, 0 before an extended code); false when the
  // display brings no keys and needs no tending. Called often while a key is awaited, so
  // the display also keeps its picture up here (a resize, a window uncovered).
  virtual bool poll_keys(const Kit& kit, std::uint8_t* codes, std::size_t& count,
                         std::size_t capacity) = 0;
  // From now until the next start, a click of the left button on the picture comes from
  // poll_keys as 0 KEY_CLICK; clicks are no keys otherwise.
  virtual void report_clicks() = 0;
  // The page pixel of the last click that came as a key; false when none came since start.
  virtual bool click_position(int& x, int& y) const = 0;
};

}  // namespace platform
