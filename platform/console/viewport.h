#pragma once
// A terminal shorter than the 80 x 25 screen shows a band of whole rows of it that ends at
// the cursor's row (the row being edited or the last one written), or the top of the screen
// while the cursor is high enough: it follows the cursor down as the screen fills and
// scrolls. Nothing the programs need stands below the cursor (they only ever go back up to
// redraw an edit), so the rows above it are the ones worth the room.
#include "platform/console/console.h"

namespace platform {

// The fewest terminal lines the screen is shown on; below that the terminal gets a notice.
constexpr int FEWEST_TERMINAL_ROWS = 20;

struct Viewport {
  int top = 1;              // the screen row on the terminal's first line
  int rows = CONSOLE_ROWS;  // how many screen rows the terminal shows

  bool operator==(const Viewport&) const = default;
};

// The band for a terminal of terminal_rows lines and the cursor on cursor_row.
Viewport viewport_for(int terminal_rows, int cursor_row);

}  // namespace platform
