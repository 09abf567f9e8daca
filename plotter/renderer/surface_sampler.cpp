#include "plotter/renderer/surface_sampler.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/compiled_tree.h"
#include "gfx/gfx.h"
#include "platform/console/console.h"
#include "plotter/settings/plot_settings.h"

namespace plotter {

namespace {

// One grid point: usable when its value exists and it projects into the plotting window.
struct PointSample {
  bool usable = false;
  ScreenPoint screen;
  ViewVector viewSpace;
  double height = 0.0;
};

// The points of one grid line y, columns jFirst to jLast.
using LineSamples = std::vector<PointSample>;

bool in_plotting_window(ScreenPoint point) {
  auto y = static_cast<std::uint16_t>(point.y);
  return y > static_cast<std::uint16_t>(view.bandHeight) &&
         y < static_cast<std::uint16_t>(view.screenHeight);
}

// The compiled form takes the point itself; the tree walk it may fall back to sets
// current_x and current_y on its own.
PointSample sample_point(const engine::CompiledTree& function, double x, double y) {
  PointSample point;
  point.usable = function.evaluate(x, y, point.height) == 1 &&
                 view_project(x, y, point.height, point.screen, point.viewSpace) &&
                 in_plotting_window(point.screen);
  return point;
}

void sample_line(const engine::CompiledTree& function, std::int16_t jFirst, std::int16_t jLast, double y,
                 LineSamples& line) {
  line.clear();
  for (int j = jFirst; j <= jLast; ++j)
    line.push_back(sample_point(function, grid_coordinate(j), y));
}

// A row's near line is the previous row's far line when their y agree to the last bit:
// y1 = y0 + step of one row is not always (i + 1) * step of the next.
bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TileCorners corners(const PointSample& a, const PointSample& b, const PointSample& c, const PointSample& d) {
  TileCorners tile;
  tile.a = a.screen;
  tile.b = b.screen;
  tile.c = c.screen;
  tile.d = d.screen;
  tile.viewA = a.viewSpace;
  tile.viewB = b.viewSpace;
  tile.viewD = d.viewSpace;
  tile.height = d.height;
  return tile;
}

// The tiles of a row between its near and far lines, columns in order; true when any was
// painted.
bool paint_row(const LineSamples& near, const LineSamples& far, const TilePainter& painter) {
  bool previous_usable = false;
  bool row_has_tile = false;
  ScreenPoint last_c, last_d;
  for (std::size_t k = 0; k < near.size(); ++k) {
    const bool usable = near[k].usable && far[k].usable;
    if (usable && previous_usable) {
      painter.paint(corners(near[k - 1], far[k - 1], near[k], far[k]));
      row_has_tile = true;
      last_c = near[k].screen;
      last_d = far[k].screen;
    }
    previous_usable = usable;
    painter.step();
  }
  if (row_has_tile) painter.finish(last_c, last_d);
  return row_has_tile;
}

// Projects a point of an axis; false when it has no screen position.
bool project(double x, double y, double z, ScreenPoint& screen) {
  ViewVector ignored;
  return view_project(x, y, z, screen, ignored);
}

void axis_line(double x0, double y0, double z0, double x1, double y1, double z1) {
  ScreenPoint from, to;
  if (!project(x0, y0, z0, from) || !project(x1, y1, z1, to)) return;
  gfx_set_color(settings.colorAxis);
  gfx_move_to(from.x, from.y);
  gfx_line_to(to.x, to.y);
}

void axis_label(std::int16_t x, std::int16_t y, const char* label) {
  gfx_draw_text(x, y, settings.colorAxis, label);
}

void draw_z_axis(double h) {
  axis_line(0, 0, -h, 0, 0, h);
  ScreenPoint unit;
  if (h > 1 && project(0, 0, 1, unit)) {
    gfx_set_color(settings.colorAxis);
    gfx_move_to(static_cast<std::int16_t>(unit.x - 1), unit.y);
    gfx_line_to(static_cast<std::int16_t>(unit.x + 1), unit.y);
  }
  ScreenPoint top;
  if (project(0, 0, h, top))
    axis_label(static_cast<std::int16_t>(top.x - view.cellWidth / 2),
               static_cast<std::int16_t>(top.y - view.cellHeight), "z");
}

void draw_y_axis() {
  axis_line(0, -view.halfRange, 0, 0, view.halfRange, 0);
  ScreenPoint end;
  if (project(0, view.halfRange, 0, end)) axis_label(end.x, end.y, "y");
}

void draw_x_axis() {
  axis_line(view.halfRange, 0, 0, 0, 0, 0);
  ScreenPoint end;
  if (project(view.halfRange, 0, 0, end))
    axis_label(static_cast<std::int16_t>(end.x - view.cellWidth), end.y, "x");
}

}  // namespace

bool draw_quadrant(const engine::CompiledTree& function, std::int16_t jFirst, std::int16_t jLast,
                   std::int16_t iFirst, std::int16_t iEnd, const TilePainter& painter) {
  bool quadrant_has_tile = false;
  // The lines y0 (near) and y1 (far) of the row, each point evaluated and projected once.
  LineSamples near, far;
  near.reserve(static_cast<std::size_t>(jLast - jFirst + 1));
  far.reserve(near.capacity());
  double far_y = 0.0;
  for (int i = iFirst; i < iEnd; ++i) {
    double y0 = grid_coordinate(i);
    double y1 = y0 + view.step;
    if (i > iFirst && same_bits(y0, far_y)) std::swap(near, far);
    else sample_line(function, jFirst, jLast, y0, near);
    sample_line(function, jFirst, jLast, y1, far);
    far_y = y1;
    quadrant_has_tile = paint_row(near, far, painter) || quadrant_has_tile;
  }
  platform::console_flush_keys();
  return quadrant_has_tile;
}

bool draw_scene(const engine::ParseNode* tree, const TilePainter& painter) {
  // Compiled once for all of the picture's evaluations.
  const std::unique_ptr<engine::CompiledTree> compiled = engine::compile_tree(tree);
  const engine::CompiledTree& function = *compiled;
  std::int16_t saved_color = tileColour;
  std::int16_t g = view.halfGrid;
  double h = view.halfRange * view.halfHeight / view.halfWidth;

  bool any = draw_quadrant(function, -g, 0, -g, 0, painter);
  axis_line(-view.halfRange, 0, 0, 0, 0, 0);
  draw_z_axis(h);
  any = draw_quadrant(function, -g, 0, 0, g, painter) || any;
  draw_y_axis();
  any = draw_quadrant(function, 0, g, -g, 0, painter) || any;
  draw_x_axis();
  any = draw_quadrant(function, 0, g, 0, g, painter) || any;

  tileColour = saved_color;
  return any;
}

}  // namespace plotter
