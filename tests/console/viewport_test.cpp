/*
 * Checks how many rows viewport_for shows and where they start, for terminals shorter and taller
 * than 25 rows.
 */
#include "platform/console/viewport.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Viewport, EndsAtTheCursorRowOnceTheCursorIsBelowTheFirstBand) {
  // top is the larger of 1 and cursor_row - rows + 1: with 20 lines and the cursor on row 25 it is
  // 25 - 20 + 1 = 6.
  const struct {
    int terminal_rows, cursor_row, top, rows;
  } cases[] = {
      {20, 1, 1, 20},  {20, 20, 1, 20}, {20, 21, 2, 20}, {20, 25, 6, 20},  // follows the cursor down
      {24, 24, 1, 24}, {24, 25, 2, 24},                                   // the usual 80 x 24
      {25, 25, 1, 25}, {40, 25, 1, 25},                                   // tall enough: all of it
  };
  for (const auto& c : cases) {
    const Viewport view = viewport_for(c.terminal_rows, c.cursor_row);
    EXPECT_EQ(view.top, c.top) << c.terminal_rows << " lines, cursor on row " << c.cursor_row;
    EXPECT_EQ(view.rows, c.rows) << c.terminal_rows << " lines, cursor on row " << c.cursor_row;
  }
}

}  // namespace
}  // namespace platform
