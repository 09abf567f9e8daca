#pragma once
// The stroke font: every code from 32 to 127 as polylines on an 8 x 16 grid (x 0..7 to
// the right, y 0..15 down). Capitals and digits stand on y 2..11 and x 0..6 (column 7 is
// the gap to the next letter); lower case has its x-height at y 5, ascenders from y 2,
// descenders down to y 14. The pieces typesetting builds with (bars, radical, tall
// brackets) reach the cell's edges so that neighbouring cells join.
#include <cstdint>
#include <vector>

namespace platform {

constexpr int GLYPH_GRID_WIDTH = 8;
constexpr int GLYPH_GRID_HEIGHT = 16;
constexpr std::uint8_t GLYPH_FIRST = 32;
constexpr std::uint8_t GLYPH_LAST = 127;
constexpr std::uint8_t GLYPH_SUBSTITUTE = 35;  // drawn for every code outside the font

struct GlyphPoint {
  int x, y;
};
using Stroke = std::vector<GlyphPoint>;  // one point is a dot

// The strokes of a code; codes outside 32..127 give those of code 35.
const std::vector<Stroke>& glyph_strokes(std::uint8_t code);
// The character the glyph of a code shows, for writing it as text: the code itself, or the
// piece, sign or ring that the font draws for it (the degree ring for '@').
char32_t glyph_character(std::uint8_t code);

}  // namespace platform
