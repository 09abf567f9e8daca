/*
 * Keeps the cursor's row last in the band: 20 rows with the cursor on 23 give top 4.
 */
#include "platform/console/viewport.h"

#include <algorithm>

namespace platform {

Viewport viewport_for(int terminal_rows, int cursor_row) {
  Viewport view;
  view.rows = std::clamp(terminal_rows, 1, CONSOLE_ROWS);
  view.top = std::clamp(cursor_row - view.rows + 1, 1, CONSOLE_ROWS - view.rows + 1);
  return view;
}

}  // namespace platform
