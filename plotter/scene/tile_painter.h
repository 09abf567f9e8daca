#pragma once
// The tile painter: the plot styles (plotter/settings/plot_styles.h), back-face shadow,
// lighting, height shading and the palette of the 3D window.
#include <cstdint>

#include "gfx/gfx.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/settings/plot_settings.h"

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

// The running colours of a picture's painter: passed along rather than kept, so that any
// thread can make drawings and paint them in any band.
struct TileColours {
  std::int16_t tile = 0;
  std::int16_t edge = 0;
};

// The colours every picture starts with in the settings' style.
TileColours first_colours(const PlotSettings& settings);

// The painter on the whole page, one call at a time, carrying the colours along.
void paint_tile(const PlotSettings& settings, const TileCorners& tile, TileColours& colours);
void finish_row(const PlotSettings& settings, ScreenPoint c, ScreenPoint d, const TileColours& colours);
void set_window_palette();

// Into drawing, in its place: its painter reads it back in wider pieces than it is
// stored in, which a returned copy would leave waiting on the stores.
void tile_drawing(const PlotSettings& settings, const TileCorners& tile, TileColours& colours, GfxTile& drawing);
void step_colours(const PlotSettings& settings, TileColours& colours);
// The colours steps steps on, as many step_colours give, without taking them one by one.
TileColours colours_after(const PlotSettings& settings, TileColours colours, long steps);
// The edge that closes a row whose last tile ended at c and d, false when the style has none.
bool closing_edge(const PlotSettings& settings, ScreenPoint c, ScreenPoint d, const TileColours& colours,
                  GfxTile& edge);
// Leaves the current colour and position where the single calls of a drawing leave them.
void leave_kit_after(const GfxTile& drawing);

// The parts of paint_tile's colour choice, for the styles that compute one.
struct TileNormal {
  double n1 = 0.0, n2 = 0.0, n3 = 0.0;  // normal
  ViewVector sight;                     // from the eye to corner b
};
TileNormal tile_normal(const PlotSettings& settings, const TileCorners& tile);
bool faces_eye(const TileNormal& normal);
std::int16_t lit_color(const PlotSettings& settings, const TileNormal& normal);
std::int16_t gray_color(const PlotSettings& settings, double height);

}  // namespace plotter
