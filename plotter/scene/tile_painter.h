#pragma once
// The tile painter: the plot styles (plotter/settings/plot_styles.h), back-face shadow,
// lighting, height shading and the palette of the 3D window.
#include <cstdint>

#include "gfx/gfx.h"
#include "plotter/scene/view_geometry.h"

namespace plotter {

// One tile between the previous grid column (a at y0, b at y1) and the current one (c, d).
struct TileCorners {
  ScreenPoint a;
  ScreenPoint b;
  ScreenPoint c;
  ScreenPoint d;
  ViewVector viewA;
  ViewVector viewB;
  ViewVector viewD;
  double height = 0.0;  // f at corner d
};

// Running fill colour (reset by the window before every picture) and the last edge colour.
extern std::int16_t tileColour;
extern std::int16_t edgeColour;

// tileColour for the current style, as every picture starts with it.
void reset_tile_color();

// The painter on the whole page, with the colours above.
void paint_tile(const TileCorners& tile);
void step_tile_color();
void finish_row(ScreenPoint c, ScreenPoint d);
void set_window_palette();

// The same painter as drawings that any thread can make and paint in any band: the running
// colours are passed in rather than kept.
struct TileColours {
  std::int16_t tile = 0;
  std::int16_t edge = 0;
};
// Into drawing, in its place: its painter reads it back in wider pieces than it is
// stored in, which a returned copy would leave waiting on the stores.
void tile_drawing(const TileCorners& tile, TileColours& colours, GfxTile& drawing);
void step_colours(TileColours& colours);
// The colours steps steps on, as many step_colours give, without taking them one by one.
TileColours colours_after(TileColours colours, long steps);
// The edge that closes a row whose last tile ended at c and d, false when the style has none.
bool closing_edge(ScreenPoint c, ScreenPoint d, const TileColours& colours, GfxTile& edge);
// Leaves the current colour and position where the single calls of a drawing leave them.
void leave_kit_after(const GfxTile& drawing);

// The parts of paint_tile's colour choice, for the styles that compute one.
struct TileNormal {
  double n1 = 0.0, n2 = 0.0, n3 = 0.0;  // normal
  ViewVector sight;                     // from the eye to corner b
};
TileNormal tile_normal(const TileCorners& tile);
bool faces_eye(const TileNormal& normal);
std::int16_t lit_color(const TileNormal& normal);
std::int16_t gray_color(double height);

}  // namespace plotter
