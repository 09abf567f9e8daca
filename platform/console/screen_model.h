#pragma once
// The DOS text screen as a plain record: 80 x 25 cells, the cursor and the colours, with
// the rows changed since the front end last showed them.
#include <array>
#include <bitset>
#include <cstdint>

#include "platform/base/dos_colors.h"
#include "platform/console/console.h"

namespace platform {

struct ScreenModel {
  std::array<std::array<Cell, CONSOLE_COLUMNS>, CONSOLE_ROWS> cells;
  int column = 1;  // 1-80
  int row = 1;     // 1-25
  std::uint8_t text_color = DOS_LIGHT_GRAY;
  std::uint8_t background = DOS_BLACK;
  std::bitset<CONSOLE_ROWS> damaged;  // rows to draw again
  std::uint64_t scrolls = 0;          // times the screen scrolled up, ever
};

// What writing one character did, for front ends that follow the output as text.
struct PutEffect {
  bool drew = false;     // a glyph went into a cell
  bool new_row = false;  // the cursor went on to another row (wrap or line feed)
  bool same_line = false;  // a wrap inside an edited line: the text goes on as one line
  bool wiped = false;      // a blank of a wipe: the screen shows it, a transcript leaves it out
  bool bell = false;
};

std::uint8_t model_attribute(const ScreenModel& model);
// Blank screen in the current colours, cursor home; the colours are kept.
void model_clear(ScreenModel& model);
// Fresh console: light grey on black, blank, cursor home.
void model_reset(ScreenModel& model);
void model_goto(ScreenModel& model, int column, int row);  // ignored outside the screen
PutEffect model_put(ScreenModel& model, std::uint8_t ch);

}  // namespace platform
