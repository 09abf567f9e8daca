#pragma once
// Rows of an Output Box drawn in white with a doubled black shadow, shared by the formula
// screen and the plotter's formula panel; and the same rows as text cells, the way the
// typeset text prints them, for a display that writes text in terminal characters.
#include <cstdint>

#include "platform/base/dos_colors.h"
#include "typeset/output_box.h"
#include "typeset/output_node.h"

namespace typeset {

constexpr std::int16_t COLOR_SHADOW = 16;
constexpr std::int16_t COLOR_TEXT = platform::DOS_WHITE;

// The first `width` characters of the first `height` rows, top-left at the text cell; the
// cells of `reversed`, when given, show in reverse video as text cells.
void draw_box_rows(const OutputBox& box, std::int16_t column, std::int16_t row, std::int16_t width,
                   std::int16_t height, const OutputNode* reversed = nullptr);

}  // namespace typeset
