#pragma once
// The plotter's formula panel: the Output Box over the plotted surface on a checkered
// backdrop through which the plot shows.
#include <cstdint>

#include "typeset/output_box.h"

namespace typeset {

constexpr std::int16_t COLOR_STIPPLE = 143;

// The checkered backdrop over a block of text cells. The width and the height come back
// cut to the screen (one text column and one text row short of its edges).
void draw_stipple_panel(std::int16_t column, std::int16_t row, std::int16_t& width,
                        std::int16_t& height);

// Backdrop and text of the box, its top-left cell at the given text cell.
void draw_formula_panel(const OutputBox& box, std::int16_t column, std::int16_t row);

}  // namespace typeset
