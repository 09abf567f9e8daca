#pragma once
// The eight plot styles, one row each: the name on the settings line, the --style value, and
// how a filled tile is coloured and edged. Settings.DAT stores a style as its place in the
// table (0 to 7). A new style is a row here and, if it colours or edges tiles a new way, a
// case in the painter (plotter/scene/tile_painter.cpp).
#include <cstdint>
#include <iterator>

namespace plotter {

enum class PlotStyle : std::int16_t { Wireframe, Constant, Chess, Arlequin, Lit1, GrayScale1, Lit2, GrayScale2 };

// Where the colour of a filled tile comes from.
enum class TileFill : std::uint8_t {
  Background,  // the background colour throughout: the surface hides what lies behind it
  Tiles,       // the tiles colour throughout
  Chess,       // the tiles colour and 16 minus it, tile by tile
  Arlequin,    // the colours 1 to 13 in turn
  Lit,         // the light on the tile; Back Shadow changes the light
  Gray,        // the tile's height on the gray ramp, steeper with the multiplier
};

// How the edges of a filled tile are drawn.
enum class TileEdges : std::uint8_t {
  Reticle,  // in the reticle colour, the back-face colour for a turned tile under Back Shadow
  Black,
  None,
};

// How a filled tile's colour steps from tile to tile: from any colour, after lead steps it
// repeats every period steps (a period of 1: it does not step).
struct ColourCycle {
  long lead;
  long period;
};

struct PlotStyleRow {
  const char* name;    // on the settings line; nullptr for a number outside the table
  const char* option;  // the value of --style
  TileFill fill;
  TileEdges edges;
  // Back Shadow colours the edges of turned tiles in a wireframe of any style; with Hide
  // Backs only where this holds (filled Lit 1 tiles then draw their edges black all the same).
  bool shadowed_edges;
  ColourCycle cycle;  // of the fill, as the painter steps it
};

inline constexpr PlotStyleRow PLOT_STYLES[] = {
    {"Wireframe", "wireframe", TileFill::Background, TileEdges::Reticle, true, {0, 1}},
    {"Constant", "constant", TileFill::Tiles, TileEdges::Reticle, true, {0, 1}},
    // 16 minus 16 minus c is c.
    {"Chess", "chess", TileFill::Chess, TileEdges::Reticle, true, {0, 2}},
    // 1 to 13 in turn once the colour is one of them, which takes at most 7 steps from any.
    {"Arlequin", "arlequin", TileFill::Arlequin, TileEdges::Reticle, true, {13, 13}},
    {"Lit 1", "lit1", TileFill::Lit, TileEdges::Black, true, {0, 1}},
    {"Gray Scale 1", "grayscale1", TileFill::Gray, TileEdges::Black, false, {0, 1}},
    {"Lit 2", "lit2", TileFill::Lit, TileEdges::None, false, {0, 1}},
    {"Gray Scale 2", "grayscale2", TileFill::Gray, TileEdges::None, false, {0, 1}},
};

inline constexpr std::int16_t PLOT_STYLE_COUNT = std::size(PLOT_STYLES);

// Only a hand-edited Settings.DAT brings a style outside the table: one below 0 is drawn
// like the wireframe, one above like a constant fill without edges, and neither has a name.
inline constexpr PlotStyleRow STYLE_BELOW_TABLE{nullptr, nullptr, TileFill::Background, TileEdges::Reticle, true, {0, 1}};
inline constexpr PlotStyleRow STYLE_ABOVE_TABLE{nullptr, nullptr, TileFill::Tiles, TileEdges::None, false, {0, 1}};

// The row of a stored style.
constexpr const PlotStyleRow& plot_style(std::int16_t style) {
  if (style < 0) return STYLE_BELOW_TABLE;
  if (style >= PLOT_STYLE_COUNT) return STYLE_ABOVE_TABLE;
  return PLOT_STYLES[style];
}

}  // namespace plotter
