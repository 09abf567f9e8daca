/*
 * Applies output bytes to the cell grid and marks rows whose cells changed in damaged, which a
 * front end resets after drawing. model_put is the way in for text; it ends a row through
 * line_feed, which scrolls on the last one. Rows and columns count from 1, the arrays from 0.
 */
#include "platform/console/screen_model.h"

namespace platform {
namespace {

void fill_row(ScreenModel& model, int row) {
  model.cells[row - 1].fill(Cell{' ', model_attribute(model)});
  model.damaged.set(row - 1);
}

// Up one row; the new bottom row is blank in the current colours, as the BIOS scrolls.
void scroll_up(ScreenModel& model) {
  // Going downward copies each row before it is overwritten.
  for (int row = 1; row < CONSOLE_ROWS; ++row) model.cells[row - 1] = model.cells[row];
  model.damaged.set();
  ++model.scrolls;
  fill_row(model, CONSOLE_ROWS);
}

void line_feed(ScreenModel& model) {
  model.column = 1;
  if (model.row == CONSOLE_ROWS) {
    scroll_up(model);
  } else {
    ++model.row;
  }
}

}  // namespace

std::uint8_t model_attribute(const ScreenModel& model) {
  // Background 1 with text 7 gives 1 * 16 + 7 = 23.
  return static_cast<std::uint8_t>(model.background << 4 | model.text_color);
}

void model_clear(ScreenModel& model) {
  for (int row = 1; row <= CONSOLE_ROWS; ++row) fill_row(model, row);
  model.column = 1;
  model.row = 1;
}

void model_reset(ScreenModel& model) {
  model.text_color = DOS_LIGHT_GRAY;
  model.background = DOS_BLACK;
  model_clear(model);
}

void model_goto(ScreenModel& model, int column, int row) {
  if (column < 1 || column > CONSOLE_COLUMNS || row < 1 || row > CONSOLE_ROWS) return;
  model.column = column;
  model.row = row;
}

PutEffect model_put(ScreenModel& model, std::uint8_t ch) {
  PutEffect effect;
  switch (ch) {
    case '\a':
      effect.bell = true;
      return effect;
    case '\n':
      line_feed(model);
      effect.new_row = true;
      return effect;
    case '\r':
      model.column = 1;
      return effect;
    case '\b':
      // Backspace only moves the cursor: the cell keeps its glyph, and column 1 is the stop.
      if (model.column > 1) --model.column;
      return effect;
    default:
      break;
  }
  model.cells[model.row - 1][model.column - 1] = Cell{ch, model_attribute(model)};
  model.damaged.set(model.row - 1);
  effect.drew = true;
  // Wrapping at once keeps column within 1-80, so a glyph at column 80 of row 25 already scrolls.
  if (model.column == CONSOLE_COLUMNS) {
    line_feed(model);
    effect.new_row = true;
  } else {
    ++model.column;
  }
  return effect;
}

}  // namespace platform
