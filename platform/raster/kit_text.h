#pragma once
// Text in the stroke font, scaled onto the text cell.
#include <cstdint>

#include "platform/raster/kit.h"

namespace platform {

// The cell is floor(8 sx + 0.5) by floor(16 sy + 0.5) pixels (at least 1 by 1).
void kit_set_text_scale(Kit& kit, float sx, float sy);
int kit_text_columns(const Kit& kit);
int kit_text_rows(const Kit& kit);
void kit_draw_text(Kit& kit, int x, int y, std::uint8_t color, const char* text);

}  // namespace platform
