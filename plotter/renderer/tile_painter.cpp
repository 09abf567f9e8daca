#include "plotter/renderer/tile_painter.h"

#include <array>
#include <cmath>

#include "gfx/gfx.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/plot_styles.h"

namespace plotter {

std::int16_t tileColour = 0;
std::int16_t edgeColour = 0;

namespace {

constexpr std::int16_t EDGE_BLACK = 16;

void line(ScreenPoint from, ScreenPoint to) {
  gfx_move_to(from.x, from.y);
  gfx_line_to(to.x, to.y);
}

// The edges b-d and b-a as one path. A line lights the same pixels from either end, so
// this is the two edges with one move fewer, and the path ends at a like line(b, a).
void edges_through_b(const TileCorners& tile) {
  gfx_move_to(tile.d.x, tile.d.y);
  gfx_line_to(tile.b.x, tile.b.y);
  gfx_line_to(tile.a.x, tile.a.y);
}

void triangle(ScreenPoint p, ScreenPoint q, ScreenPoint r) {
  gfx_fill_triangle(p.x, p.y, q.x, q.y, r.x, r.y);
}

bool filled() { return settings.hide == 1; }

const PlotStyleRow& style() { return plot_style(settings.style); }

bool shadowed_edges(const PlotStyleRow& row) {
  return settings.shadow == 1 && (row.shadowed_edges || settings.hide == 0);
}

// The normal is worked out once, and only for a tile whose colours depend on it.
bool needs_normal(const PlotStyleRow& row) {
  return shadowed_edges(row) || (filled() && row.fill == TileFill::Lit);
}

void choose_edge_color(const PlotStyleRow& row, const TileNormal& normal) {
  edgeColour = settings.colorReticle;
  if (shadowed_edges(row) && !faces_eye(normal)) edgeColour = settings.colorUnder;
}

void choose_fill_color(const PlotStyleRow& row, const TileCorners& tile, const TileNormal& normal) {
  if (row.fill == TileFill::Lit) tileColour = lit_color(normal);
  if (row.fill == TileFill::Gray) tileColour = gray_color(tile.height);
  if (row.edges == TileEdges::Black) edgeColour = EDGE_BLACK;
}

}  // namespace

TileNormal tile_normal(const TileCorners& tile) {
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

double light_of(double cosine) { return settings.shadow == 0 ? 1 - std::fabs(cosine) : cosine + 1; }

// The cosine divided by each length in turn, as the shading is defined.
std::int16_t lit_color_by_two_roots(const TileNormal& normal) {
  const ViewVector& l = normal.sight;
  double length_n = std::sqrt(normal.n1 * normal.n1 + normal.n2 * normal.n2 + normal.n3 * normal.n3);
  double length_l = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
  double light = 1.0;
  if (length_n != 0 && length_l != 0) {
    double k = (normal.n1 * l.x + normal.n2 * l.y + normal.n3 * l.z) / length_n / length_l;
    // Huge corners can overflow the products; such a tile gets the edge-on shade.
    if (std::isfinite(k)) light = light_of(k);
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
bool color_without_root(double dot, double squared_n, double squared_l, std::int16_t& color) {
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
std::int16_t lit_color(const TileNormal& normal) {
  const ViewVector& l = normal.sight;
  const double squared_n = normal.n1 * normal.n1 + normal.n2 * normal.n2 + normal.n3 * normal.n3;
  const double squared_l = l.x * l.x + l.y * l.y + l.z * l.z;
  if (moderate(squared_n) && moderate(squared_l)) {
    const double dot = normal.n1 * l.x + normal.n2 * l.y + normal.n3 * l.z;
    std::int16_t color = 0;
    if (color_without_root(dot, squared_n, squared_l, color)) return color;
  }
  return lit_color_by_two_roots(normal);
}

std::int16_t gray_color(double height) {
  double shade = (std::atan(height * settings.multiplier) + 1.570796327) * 63 / 3.141592654;
  if (!std::isfinite(shade)) shade = 31.5;  // a NaN multiplier: mid gray
  return static_cast<std::int16_t>(17 + static_cast<int>(shade));
}

void paint_tile(const TileCorners& tile) {
  const PlotStyleRow& row = style();
  const TileNormal normal = needs_normal(row) ? tile_normal(tile) : TileNormal{};
  choose_edge_color(row, normal);
  if (!filled()) {
    gfx_set_color(edgeColour);
    edges_through_b(tile);
    gfx_line_to(tile.c.x, tile.c.y);
    return;
  }
  choose_fill_color(row, tile, normal);
  if (row.edges != TileEdges::None) {
    gfx_set_color(tileColour);
    triangle(tile.a, tile.b, tile.d);
    gfx_set_color(edgeColour);
    edges_through_b(tile);
    gfx_set_color(tileColour);
    triangle(tile.a, tile.c, tile.d);
    gfx_set_color(edgeColour);
    line(tile.a, tile.c);
  } else {
    gfx_set_color(tileColour);
    triangle(tile.a, tile.b, tile.d);
    triangle(tile.a, tile.c, tile.d);
  }
}

void step_tile_color() {
  if (!filled()) return;
  if (style().fill == TileFill::Chess)
    tileColour = static_cast<std::int16_t>(16 - tileColour);
  else if (style().fill == TileFill::Arlequin)
    tileColour = static_cast<std::int16_t>((tileColour + 1) % 13 + 1);
}

void finish_row(ScreenPoint c, ScreenPoint d) {
  if (settings.hide == 0 || (filled() && style().edges != TileEdges::None)) {
    gfx_set_color(edgeColour);
    line(c, d);
  }
}

void set_window_palette() {
  for (int i = 16; i <= 79; ++i) {
    auto level = static_cast<std::uint8_t>(i - 16);
    gfx_set_palette_entry(static_cast<std::int16_t>(i), level, level, level);
    gfx_set_palette_entry(static_cast<std::int16_t>(i + 64), 0, 0, level);
  }
}

}  // namespace plotter
