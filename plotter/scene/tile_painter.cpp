#include "plotter/scene/tile_painter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "gfx/gfx.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/plot_styles.h"

namespace plotter {

namespace {

constexpr std::int16_t EDGE_BLACK = 16;

bool filled(const PlotSettings& settings) { return settings.hide == 1; }

const PlotStyleRow& style(const PlotSettings& settings) { return plot_style(settings.style); }

bool shadowed_edges(const PlotSettings& settings, const PlotStyleRow& row) {
  return settings.shadow == 1 && (row.shadowed_edges || settings.hide == 0);
}

// The normal is worked out once, and only for a tile whose colours depend on it.
bool needs_normal(const PlotSettings& settings, const PlotStyleRow& row) {
  return shadowed_edges(settings, row) || (filled(settings) && row.fill == TileFill::Lit);
}

std::int16_t edge_color(const PlotSettings& settings, const PlotStyleRow& row, const TileNormal& normal) {
  if (shadowed_edges(settings, row) && !faces_eye(normal)) return settings.colorUnder;
  return settings.colorReticle;
}

void choose_fill_color(const PlotSettings& settings, const PlotStyleRow& row, const TileCorners& tile, const TileNormal& normal,
                       TileColours& colours) {
  if (row.fill == TileFill::Lit) colours.tile = lit_color(settings, normal);
  if (row.fill == TileFill::Gray) colours.tile = gray_color(settings, tile.height);
  if (row.edges == TileEdges::Black) colours.edge = EDGE_BLACK;
}

GfxTile drawing_of(ScreenPoint a, ScreenPoint b, ScreenPoint c, ScreenPoint d, const TileColours& colours,
                   GfxTileShape shape) {
  return {a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, static_cast<std::uint8_t>(colours.tile),
          static_cast<std::uint8_t>(colours.edge), shape};
}

}  // namespace

TileNormal tile_normal(const PlotSettings& settings, const TileCorners& tile) {
  const ViewVector& a = tile.viewA;
  const ViewVector& b = tile.viewB;
  const ViewVector& d = tile.viewD;
  double p1 = a.x - b.x, q1 = a.y - b.y, r1 = a.z - b.z;
  double p2 = d.x - b.x, q2 = d.y - b.y, r2 = d.z - b.z;
  TileNormal normal;
  normal.n1 = q1 * r2 - r1 * q2;
  normal.n2 = p1 * r2 - r1 * p2;  // opposite to the cross product's; the shading relies on it
  normal.n3 = p1 * q2 - q1 * p2;
  normal.sight = {b.x - settings.eyePitch, b.y, b.z};
  return normal;
}

bool faces_eye(const TileNormal& normal) {
  const ViewVector& l = normal.sight;
  return l.x * normal.n1 + l.y * normal.n2 + l.z * normal.n3 <= 0;
}

namespace {

double light_of(const PlotSettings& settings, double cosine) { return settings.shadow == 0 ? 1 - std::fabs(cosine) : cosine + 1; }

// The cosine divided by each length in turn, as the shading is defined.
std::int16_t lit_color_by_two_roots(const PlotSettings& settings, const TileNormal& normal) {
  const ViewVector& l = normal.sight;
  double length_n = std::sqrt(normal.n1 * normal.n1 + normal.n2 * normal.n2 + normal.n3 * normal.n3);
  double length_l = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
  double light = 1.0;
  if (length_n != 0 && length_l != 0) {
    double k = (normal.n1 * l.x + normal.n2 * l.y + normal.n3 * l.z) / length_n / length_l;
    // Huge corners can overflow the products; such a tile gets the edge-on shade.
    if (std::isfinite(k)) light = light_of(settings, k);
  }
  return static_cast<std::int16_t>(80 - 32 * light);
}

// Squared lengths in this range keep every product and quotient of both ways normal.
bool moderate(double squared) { return squared >= 1e-100 && squared <= 1e100; }

// floor(sqrt(i)) for i = 0 to 1024.
constexpr std::array<std::uint8_t, 1025> WHOLE_ROOTS = [] {
  std::array<std::uint8_t, 1025> roots{};
  for (int i = 0, root = 0; i <= 1024; ++i) {
    if ((root + 1) * (root + 1) <= i) ++root;
    roots[i] = static_cast<std::uint8_t>(root);
  }
  return roots;
}();

// u = 1024 dot^2 / (|n|^2 |l|^2) is (32 cos)^2, so floor(32 |cos|) is the whole root m of
// floor(u): one division, and no root on the way to the colour. Where 32 |cos| lies more
// than 1e-8 from a whole number, far beyond the rounding of u and of the two-root way, the
// shade lies strictly between the same two whole numbers either way, and the colour is
// 48 + m (47 - m for a tile lit from its front with back shadow on). Elsewhere false.
bool color_without_root(const PlotSettings& settings, double dot, double squared_n, double squared_l, std::int16_t& color) {
  const double u = 1024 * dot * dot / (squared_n * squared_l);
  if (!(u < 1025)) return false;
  const int m = WHOLE_ROOTS[static_cast<int>(u)];
  // sqrt(u) - m >= (u - m^2) / (2m + 1) and m + 1 - sqrt(u) >= ((m + 1)^2 - u) / (2m + 2)
  const double margin = (2 * m + 2) * 1e-8;
  if (u - m * m <= margin || (m + 1) * (m + 1) - u <= margin) return false;
  color = static_cast<std::int16_t>(settings.shadow != 0 && dot > 0 ? 47 - m : 48 + m);
  return true;
}

}  // namespace

// The two-root way only for extreme lengths or a shade within a hair of a step between
// two colours, where rounding could decide.
std::int16_t lit_color(const PlotSettings& settings, const TileNormal& normal) {
  const ViewVector& l = normal.sight;
  const double squared_n = normal.n1 * normal.n1 + normal.n2 * normal.n2 + normal.n3 * normal.n3;
  const double squared_l = l.x * l.x + l.y * l.y + l.z * l.z;
  if (moderate(squared_n) && moderate(squared_l)) {
    const double dot = normal.n1 * l.x + normal.n2 * l.y + normal.n3 * l.z;
    std::int16_t color = 0;
    if (color_without_root(settings, dot, squared_n, squared_l, color)) return color;
  }
  return lit_color_by_two_roots(settings, normal);
}

namespace {

// The products height * multiplier at which the exact shade reaches 1 to 62: the inverse of
// gray_color_by_atan's formula. Its shade lies in (0, 63), so these are all its steps.
constexpr int GRAY_STEP_COUNT = 62;
const std::array<double, GRAY_STEP_COUNT> GRAY_STEPS = [] {
  std::array<double, GRAY_STEP_COUNT> steps{};
  for (int k = 1; k <= GRAY_STEP_COUNT; ++k) steps[k - 1] = std::tan(k * 3.141592654 / 63 - 1.570796327);
  return steps;
}();

// Within this of a step the rounding of the arc tangent could decide; elsewhere the shade lies
// at least 1e-9 from a whole number (its slope exceeds 0.05 up to the last step), some 1e5
// times the formula's rounding.
bool near_step(double product, int step) {
  const double at = GRAY_STEPS[static_cast<std::size_t>(step)];
  return std::fabs(product - at) <= 1e-9 * (1 + std::fabs(at));
}

// The shade as defined.
std::int16_t gray_color_by_atan(const PlotSettings& settings, double height) {
  double shade = (std::atan(height * settings.multiplier) + 1.570796327) * 63 / 3.141592654;
  if (!std::isfinite(shade)) shade = 31.5;  // a NaN multiplier: mid gray
  return static_cast<std::int16_t>(17 + static_cast<int>(shade));
}

}  // namespace

// The shade as the number of steps at or below the product, found among the steps; the arc
// tangent only next to one, and for a product that is not a number.
std::int16_t gray_color(const PlotSettings& settings, double height) {
  const double product = height * settings.multiplier;
  const int steps = static_cast<int>(std::upper_bound(GRAY_STEPS.begin(), GRAY_STEPS.end(), product) -
                                     GRAY_STEPS.begin());
  if (std::isnan(product) || (steps > 0 && near_step(product, steps - 1)) ||
      (steps < GRAY_STEP_COUNT && near_step(product, steps)))
    return gray_color_by_atan(settings, height);
  return static_cast<std::int16_t>(17 + steps);
}

void tile_drawing(const PlotSettings& settings, const TileCorners& tile, TileColours& colours, GfxTile& drawing) {
  const PlotStyleRow& row = style(settings);
  const TileNormal normal = needs_normal(settings, row) ? tile_normal(settings, tile) : TileNormal{};
  colours.edge = edge_color(settings, row, normal);
  if (!filled(settings)) {
    drawing = drawing_of(tile.a, tile.b, tile.c, tile.d, colours, GfxTileShape::Wire);
    return;
  }
  choose_fill_color(settings, row, tile, normal, colours);
  const GfxTileShape shape = row.edges != TileEdges::None ? GfxTileShape::Edged : GfxTileShape::Filled;
  drawing = drawing_of(tile.a, tile.b, tile.c, tile.d, colours, shape);
}

void step_colours(const PlotSettings& settings, TileColours& colours) {
  if (!filled(settings)) return;
  if (style(settings).fill == TileFill::Chess)
    colours.tile = static_cast<std::int16_t>(16 - colours.tile);
  else if (style(settings).fill == TileFill::Arlequin)
    colours.tile = static_cast<std::int16_t>((colours.tile + 1) % 13 + 1);
}

// The colours steps steps on, without taking them one by one past the style's lead.
TileColours colours_after(const PlotSettings& settings, TileColours colours, long steps) {
  const ColourCycle cycle = style(settings).cycle;
  const long lead = std::min(steps, cycle.lead);
  const long rest = lead + (steps - lead) % cycle.period;
  for (long i = 0; i < rest; ++i) step_colours(settings, colours);
  return colours;
}

bool closing_edge(const PlotSettings& settings, ScreenPoint c, ScreenPoint d, const TileColours& colours,
                  GfxTile& edge) {
  if (settings.hide != 0 && !(filled(settings) && style(settings).edges != TileEdges::None)) return false;
  edge = drawing_of(c, c, c, d, colours, GfxTileShape::Closing);
  return true;
}

void leave_kit_after(const GfxTile& drawing) {
  if (drawing.shape == GfxTileShape::Filled) return gfx_set_color(drawing.fill);
  gfx_set_color(drawing.edge);
  if (drawing.shape == GfxTileShape::Closing) return gfx_move_to(drawing.dx, drawing.dy);
  gfx_move_to(drawing.cx, drawing.cy);
}

TileColours first_colours(const PlotSettings& settings) {
  return {style(settings).fill == TileFill::Background ? settings.colorBack : settings.colorTiles, 0};
}

void paint_tile(const PlotSettings& settings, const TileCorners& tile, TileColours& colours) {
  GfxTile drawing;
  tile_drawing(settings, tile, colours, drawing);
  gfx_paint_tile(drawing, GFX_WHOLE_PAGE);
}

void finish_row(const PlotSettings& settings, ScreenPoint c, ScreenPoint d, const TileColours& colours) {
  GfxTile edge;
  if (closing_edge(settings, c, d, colours, edge)) gfx_paint_tile(edge, GFX_WHOLE_PAGE);
}

void set_window_palette() {
  for (int i = 16; i <= 79; ++i) {
    auto level = static_cast<std::uint8_t>(i - 16);
    gfx_set_palette_entry(static_cast<std::int16_t>(i), level, level, level);
    gfx_set_palette_entry(static_cast<std::int16_t>(i + 64), 0, 0, level);
  }
}

}  // namespace plotter
