#include "plotter/renderer/surface_sampler.h"

#include <memory>

#include "engine/compiled_tree.h"
#include "gfx/gfx.h"
#include "platform/console/console.h"
#include "plotter/settings/plot_settings.h"

namespace plotter {

namespace {

// One grid column of a row: its two points on screen and in view space.
struct ColumnSample {
  ScreenPoint s0, s1;
  ViewVector r0, r1;
  double height1 = 0.0;  // f at the y1 point
};

bool in_plotting_window(ScreenPoint point) {
  auto y = static_cast<std::uint16_t>(point.y);
  return y > static_cast<std::uint16_t>(view.bandHeight) &&
         y < static_cast<std::uint16_t>(view.screenHeight);
}

// The compiled form takes the point itself; the tree walk it may fall back to sets
// current_x and current_y on its own.
bool evaluate_at(const engine::CompiledTree& function, double x, double y, double& z) {
  return function.evaluate(x, y, z) == 1;
}

// A column is usable when both its values exist and both project into the plotting window.
bool sample_column(const engine::CompiledTree& function, double x, double y0, double y1,
                   ColumnSample& sample) {
  double z0 = 0.0;
  if (!evaluate_at(function, x, y0, z0) || !evaluate_at(function, x, y1, sample.height1))
    return false;
  return view_project(x, y0, z0, sample.s0, sample.r0) &&
         view_project(x, y1, sample.height1, sample.s1, sample.r1) &&
         in_plotting_window(sample.s0) && in_plotting_window(sample.s1);
}

TileCorners corners(const ColumnSample& previous, const ColumnSample& current) {
  TileCorners tile;
  tile.a = previous.s0;
  tile.b = previous.s1;
  tile.c = current.s0;
  tile.d = current.s1;
  tile.viewA = previous.r0;
  tile.viewB = previous.r1;
  tile.viewD = current.r1;
  tile.height = current.height1;
  return tile;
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
  for (int i = iFirst; i < iEnd; ++i) {
    double y0 = i * view.step;
    double y1 = y0 + view.step;
    ColumnSample previous, current;
    bool previous_usable = false;
    bool row_has_tile = false;
    ScreenPoint last_c, last_d;
    for (int j = jFirst; j <= jLast; ++j) {
      double x = j * view.step;
      if (sample_column(function, x, y0, y1, current)) {
        if (previous_usable) {
          painter.paint(corners(previous, current));
          row_has_tile = quadrant_has_tile = true;
          last_c = current.s0;
          last_d = current.s1;
        }
        previous = current;
        previous_usable = true;
      } else {
        previous_usable = false;
      }
      painter.step();
    }
    if (row_has_tile) painter.finish(last_c, last_d);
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
