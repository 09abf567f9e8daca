#pragma once
// The workbench's formula screen: the Output Box alone on an 800 x 600 screen, with a
// blue highlight behind the selected sub-expression, moved with the cursor keys or put on
// the part under a click. Where the page is shown in terminal characters the formula is
// text and the selection reverse video.
#include <cstdint>

#include "typeset/output_box.h"
#include "typeset/output_node.h"

namespace typeset {

constexpr std::int16_t FORMULA_BOX_COLUMN = 5;  // text cell of the box's top-left corner
constexpr std::int16_t FORMULA_BOX_ROW = 1;

// 0 when the graphics mode is set, clicks reported; 1 after printing the mode error.
std::int16_t enter_formula_screen();
// Back to the text mode.
void leave_formula_screen();
// The whole draw page in black.
void clear_formula_screen();
// The highlight rectangle over a block of text cells, cut at the visible part.
void highlight_cells(std::int16_t column, std::int16_t row, std::int16_t width, std::int16_t height);
// Highlight of the selection, the box's text with its shadow, and the help line.
void draw_formula_screen(const OutputBox& box, const OutputNode* selection, std::int16_t column,
                         std::int16_t row);
// The formula drawn afresh on page 0 and shown, as select_subexpression starts from it.
void show_formula(const OutputBox& box, const OutputNode* selection);

// The keys that end a selection: q keeps it, x and y ask for its derivative.
constexpr int KEY_KEEP_SELECTION = 'q';
constexpr int KEY_DERIVE_X = 'x';
constexpr int KEY_DERIVE_Y = 'y';

struct SelectionEnd {
  OutputNode* selection;
  int key;  // one of the three above
};

// The key loop: arrows move the selection, a click puts it on the part clicked, and each
// redraws on the hidden page; q, x or y returns it.
// The start node must already be drawn on page 0.
SelectionEnd select_subexpression(const OutputBox& box, OutputNode* start);

}  // namespace typeset
