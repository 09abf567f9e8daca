#include "typeset/formula_screen.h"

#include "gfx/gfx.h"
#include "platform/base/dos_colors.h"
#include "platform/base/dos_keys.h"
#include "platform/console/console.h"
#include "typeset/box_rows.h"
#include "typeset/selection_moves.h"

namespace typeset {
namespace {

constexpr std::int16_t COLOR_BACKGROUND = 16;
constexpr std::int16_t COLOR_HIGHLIGHT = platform::DOS_BLUE;
constexpr const char* HELP_LINE =
    "Cursor keys select, x or y derives, q exits. On exit selection is buffered.";

bool ends_selection(int key) { return key == KEY_KEEP_SELECTION || key == KEY_DERIVE_X || key == KEY_DERIVE_Y; }

// The visible part ends one text column before the right edge and five rows above the
// bottom, leaving room for the help line.
std::int16_t cut_width(int column, int width) {
  // With 100 text columns, a box at column 10 and 95 wide is cut to 89. A start beyond the limit
  // gives a negative result, which the drawing code takes as nothing to draw.
  const int last = gfx_text_columns() - 1;
  return static_cast<std::int16_t>(column + width > last ? last - column : width);
}

std::int16_t cut_height(int row, int height) {
  const int last = gfx_text_rows() - 5;
  return static_cast<std::int16_t>(row + height > last ? last - row : height);
}

OutputNode* apply_extended_key(int code, OutputNode* selection) {
  switch (code) {
    case platform::KEY_UP: return move_up(selection);
    case platform::KEY_LEFT: return move_left(selection);
    case platform::KEY_RIGHT: return move_right(selection);
    case platform::KEY_DOWN: return move_down(selection);
    default: return selection;
  }
}

// The node under the last click, nullptr for a click beside the formula's visible part.
OutputNode* clicked_node(const OutputBox& box, OutputNode* root) {
  std::int16_t x = 0, y = 0;
  if (!gfx_click_position(x, y)) return nullptr;
  // From pixels to text cells, then to cells counted from the box's own corner, the coordinates in
  // which the nodes store their places.
  const int column = x / gfx_cell_width() - FORMULA_BOX_COLUMN, row = y / gfx_cell_height() - FORMULA_BOX_ROW;
  if (column >= cut_width(FORMULA_BOX_COLUMN, box.width) || row >= cut_height(FORMULA_BOX_ROW, box.height))
    return nullptr;
  return select_cell(root, column, row);
}

// The node must not be null. A click can land anywhere in the formula, so its search starts from
// the top and not from the current selection.
OutputNode* root_of(OutputNode* node) {
  while (node->parent) node = node->parent;
  return node;
}

// Draws on the hidden page after the retrace, then shows it; returns the page now shown.
std::int16_t redraw(const OutputBox& box, const OutputNode* selection, std::int16_t page) {
  // The pages are 0 and 1, so this gives the other one.
  const auto hidden = static_cast<std::int16_t>(1 - page);
  // The finished page stays visible while the other is cleared and redrawn, which keeps a
  // half-drawn formula off the screen.
  gfx_show_page(page);
  gfx_set_draw_page(hidden);
  gfx_wait_vsync();
  clear_formula_screen();
  draw_formula_screen(box, selection, FORMULA_BOX_COLUMN, FORMULA_BOX_ROW);
  gfx_show_page(hidden);
  return hidden;
}

}  // namespace

std::int16_t enter_formula_screen() {
  // Zero means the mode is set; for any other code the error is printed and the caller gets 1,
  // with nothing drawn.
  const std::int16_t code = gfx_init_mode(GFX_MODE_800);
  if (code != 0) {
    gfx_print_mode_error(code, true);
    return 1;
  }
  gfx_set_text_scale(1.0f, 1.0f);
  gfx_report_clicks();
  clear_formula_screen();
  return 0;
}

void leave_formula_screen() { gfx_init_mode(GFX_MODE_TEXT); }

void clear_formula_screen() {
  gfx_set_color(COLOR_BACKGROUND);
  gfx_move_to(0, 0);
  gfx_fill_rect_to(static_cast<std::int16_t>(gfx_screen_width() - 1),
                   static_cast<std::int16_t>(gfx_screen_height() - 1));
}

void highlight_cells(std::int16_t column, std::int16_t row, std::int16_t width, std::int16_t height) {
  // Takes screen cells, not box cells, and cuts them just as the text is cut, so the bar doesn't
  // run past the visible formula.
  width = cut_width(column, width);
  height = cut_height(row, height);
  // Cut to nothing: the cells lie wholly beyond the visible part.
  if (width <= 0 || height <= 0) return;
  const int cw = gfx_cell_width(), ch = gfx_cell_height();
  gfx_set_color(COLOR_HIGHLIGHT);
  gfx_move_to(static_cast<std::int16_t>(column * cw), static_cast<std::int16_t>(row * ch));
  gfx_fill_rect_to(static_cast<std::int16_t>((column + width) * cw + 1),
                   static_cast<std::int16_t>((row + height) * ch));
}

void draw_formula_screen(const OutputBox& box, const OutputNode* selection, std::int16_t column,
                         std::int16_t row) {
  const std::int16_t width = cut_width(column, box.width);
  const std::int16_t height = cut_height(row, box.height);
  // The bar is filled before the text, which it would otherwise cover. The node's place is
  // relative to the box, hence the added column and row.
  if (selection)
    highlight_cells(static_cast<std::int16_t>(column + selection->box_col),
                    static_cast<std::int16_t>(row + selection->box_row), selection->width,
                    selection->height);
  draw_box_rows(box, column, row, width, height, selection);
  gfx_draw_text(static_cast<std::int16_t>(column * gfx_cell_width() + 1),
                static_cast<std::int16_t>((gfx_text_rows() - 1) * gfx_cell_height()), COLOR_TEXT,
                HELP_LINE);
}

void show_formula(const OutputBox& box, const OutputNode* selection) {
  gfx_set_draw_page(0);
  clear_formula_screen();
  draw_formula_screen(box, selection, FORMULA_BOX_COLUMN, FORMULA_BOX_ROW);
  gfx_show_page(0);
}

SelectionEnd select_subexpression(const OutputBox& box, OutputNode* start) {
  OutputNode* selection = start;
  OutputNode* const root = root_of(start);
  std::int16_t page = 0;
  for (;;) {
    const int key = platform::console_getch();
    if (ends_selection(key)) return {selection, key};
    if (key != 0) continue;
    const int code = platform::console_getch();
    if (code == platform::KEY_CLICK) {
      OutputNode* clicked = clicked_node(box, root);
      if (!clicked) continue;
      selection = clicked;
    } else {
      selection = apply_extended_key(code, selection);
    }
    page = redraw(box, selection, page);
  }
}

}  // namespace typeset
