/*
 * Paints the logo into a fixed rectangle of the kit's page, then copies that rectangle out as
 * tightly packed rows. The surface is sampled as tiles, projected to screen points, sorted by
 * depth and painted from back to front. Colours are palette indexes taken from ramps, so the kit
 * needs the logo's palette for them to look right.
 */
#include "plotter/logo/logo_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/gfx.h"
#include "platform/raster/kit_draw.h"
#include "platform/raster/kit_text.h"
#include "platform/raster/kit_triangle.h"
#include "plotter/logo/logo_layout.h"
#include "plotter/logo/logo_palette.h"

namespace plotter::logo {

namespace {

constexpr int LEFT = LOGO_LEFT;
constexpr int TOP = LOGO_TOP;
constexpr int RIGHT = LOGO_LEFT + LOGO_WIDTH - 1;
constexpr int BOTTOM = LOGO_TOP + LOGO_HEIGHT - 1;

void fill_row(platform::Kit& kit, int y, std::uint8_t color) {
  kit_line(kit, LEFT, y, RIGHT, y, color);
}

// Spreads the 64 sky colours over the 363 rows: the top row gets 160, the one 181 below it 160 +
// 31 = 191, the bottom one 160 + 63 = 223.
void draw_sky(platform::Kit& kit) {
  for (int y = TOP; y <= BOTTOM; ++y)
    fill_row(kit, y, static_cast<std::uint8_t>(SKY_FIRST + (y - TOP) * (RAMP_STEPS - 1) / (BOTTOM - TOP)));
}

void draw_frame(platform::Kit& kit) {
  // Two nested rectangles make a line two pixels thick, with three pixels of picture left outside
  // it.
  for (int inset = 3; inset <= 4; ++inset) {
    const int l = LEFT + inset, t = TOP + inset, r = RIGHT - inset, b = BOTTOM - inset;
    kit_line(kit, l, t, r, t, FRAME);
    kit_line(kit, r, t, r, b, FRAME);
    kit_line(kit, r, b, l, b, FRAME);
    kit_line(kit, l, b, l, t, FRAME);
  }
}

// Stroke text made bold by drawing it again at every offset within the radius.
void draw_bold(platform::Kit& kit, int x, int y, std::uint8_t color, const char* text, int radius) {
  // The + 1 fills out the small discs: radius 1 takes all nine offsets, radius 3 also takes (3,
  // 1), and radius 0 still draws the text just once.
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius + 1) kit_draw_text(kit, x + dx, y + dy, color, text);
}

// Uses the cell width in force, so the text scale must be set before this is called. The middle is
// (43 + 598 + 1) / 2 = 321.
int centred_x(const platform::Kit& kit, const char* text) {
  return (LEFT + RIGHT + 1) / 2 - kit.cell_width * static_cast<int>(std::strlen(text)) / 2;
}

void draw_title(platform::Kit& kit) {
  const char* title = "Surflux";
  kit_set_text_scale(kit, 5.5f, 4.0f);
  const int x = centred_x(kit, title);
  const int y = TOP + 18;
  // Each layer covers the one before: the offset shadow, the wide edge, then the thinner title,
  // which leaves a rim of the edge visible around the strokes.
  draw_bold(kit, x + 4, y + 4, TITLE_SHADOW, title, 3);
  draw_bold(kit, x, y, TITLE_EDGE, title, 3);
  draw_bold(kit, x, y, TITLE, title, 1);

  const char* subtitle = "3D Surface Plotter";
  kit_set_text_scale(kit, 1.5f, 1.5f);
  draw_bold(kit, centred_x(kit, subtitle), y + 76, SUBTITLE, subtitle, 0);
  kit_set_text_scale(kit, 1.0f, 1.0f);
}

// The surface z = f(x, y) over [-SPAN, SPAN] and its projection.
constexpr int STEPS = 36;
constexpr double SPAN = 4.0;
constexpr double YAW = 0.62;
constexpr double TILT = 0.52;
constexpr double PIXELS_PER_UNIT = 41.0;
constexpr int CENTRE_X = 320;
constexpr int CENTRE_Y = 322;

double surface(double x, double y) {
  const double r = std::hypot(x, y);
  return 1.25 * std::cos(1.7 * r) * std::exp(-0.28 * r) + 0.25 * std::sin(x);
}

struct Point {
  int x, y;
  double depth;  // larger is farther from the eye
};

// Turns the point by YAW about the vertical axis, tilts it towards the eye and shrinks it with
// distance: at depth 4 the factor is 1 / 1.18, so a unit covers about 35 pixels instead of 41. The
// origin lands on (CENTRE_X, CENTRE_Y); up is subtracted because screen rows count downwards.
Point project(double x, double y, double z) {
  const double across = std::cos(YAW) * x - std::sin(YAW) * y;
  const double along = std::sin(YAW) * x + std::cos(YAW) * y;
  const double up = z * std::cos(TILT) + along * std::sin(TILT);
  const double depth = along * std::cos(TILT) - z * std::sin(TILT);
  const double perspective = 1.0 / (1.0 + 0.045 * depth);
  return Point{CENTRE_X + static_cast<int>(std::lround(across * PIXELS_PER_UNIT * perspective)),
               CENTRE_Y - static_cast<int>(std::lround(up * PIXELS_PER_UNIT * perspective)), depth};
}

struct Tile {
  Point corner[4];
  double height;
};

// Heights from -1.3 to 1.5 span the ramp and those beyond are clamped, so the index stays within
// its 64 colours. Height 1.25 gives step 57: colour 89 from SURFACE_FIRST, 153 from GRID_FIRST.
std::uint8_t ramp(std::uint8_t first, double height) {
  const double t = std::clamp((height + 1.3) / 2.8, 0.0, 1.0);
  return static_cast<std::uint8_t>(first + std::lround(t * (RAMP_STEPS - 1)));
}

std::vector<Tile> surface_tiles() {
  auto coordinate = [](int i) { return -SPAN + 2 * SPAN * i / STEPS; };
  std::vector<Tile> tiles;
  for (int i = 0; i < STEPS; ++i)
    for (int j = 0; j < STEPS; ++j) {
      // The corners go round the tile in order; draw_surface relies on this when it splits along
      // corners 0 and 2 and joins neighbours with grid lines.
      const double xs[4] = {coordinate(i), coordinate(i + 1), coordinate(i + 1), coordinate(i)};
      const double ys[4] = {coordinate(j), coordinate(j), coordinate(j + 1), coordinate(j + 1)};
      // Zeroed because height is summed up below, a quarter of each corner's z, into the mean.
      Tile tile{};
      for (int k = 0; k < 4; ++k) {
        const double z = surface(xs[k], ys[k]);
        tile.corner[k] = project(xs[k], ys[k], z);
        tile.height += z / 4;
      }
      tiles.push_back(tile);
    }
  return tiles;
}

// The sum orders tiles just as the mean would, since each has four corners.
double depth_of(const Tile& tile) {
  double depth = 0;
  for (const Point& p : tile.corner) depth += p.depth;
  return depth;
}

// Far tiles first, so nearer ones cover them.
void draw_surface(platform::Kit& kit) {
  std::vector<Tile> tiles = surface_tiles();
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const Tile& a, const Tile& b) { return depth_of(a) > depth_of(b); });
  for (const Tile& tile : tiles) {
    const Point* c = tile.corner;
    kit_set_color(kit, ramp(SURFACE_FIRST, tile.height));
    kit_fill_triangle(kit, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
    kit_fill_triangle(kit, c[0].x, c[0].y, c[2].x, c[2].y, c[3].x, c[3].y);
    const std::uint8_t grid = ramp(GRID_FIRST, tile.height);
    // Drawn along with its own tile, not after all of them, so that nearer tiles also hide the
    // grid lines behind them.
    for (int k = 0; k < 4; ++k) kit_line(kit, c[k].x, c[k].y, c[(k + 1) % 4].x, c[(k + 1) % 4].y, grid);
  }
}

}  // namespace

void draw_logo(platform::Kit& kit) {
  // The sky fills the whole rectangle, so it must come first; the frame and title come last so
  // that the surface cannot cover them.
  draw_sky(kit);
  draw_surface(kit);
  draw_frame(kit);
  draw_title(kit);
}

std::vector<std::uint8_t> cut_picture(const platform::Kit& kit) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(LOGO_WIDTH) * LOGO_HEIGHT);
  const std::vector<std::uint8_t>& page = kit.pages[kit.draw_page];
  for (int y = TOP; y <= BOTTOM; ++y) {
    // Rows are kit.width apart on the page but LOGO_WIDTH long in the result: columns 43 to 598,
    // 556 pixels, top row first.
    const auto row = page.begin() + static_cast<std::ptrdiff_t>(y) * kit.width;
    pixels.insert(pixels.end(), row + LEFT, row + RIGHT + 1);
  }
  return pixels;
}

}  // namespace plotter::logo
