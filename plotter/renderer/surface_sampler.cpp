#include "plotter/renderer/surface_sampler.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/compiled_tree.h"
#include "gfx/gfx.h"
#include "platform/base/worker_pool.h"
#include "platform/console/console.h"
#include "plotter/renderer/render_threads.h"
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

// Written through its own pointer: lines side by side in the scene are sampled on different
// threads, and a vector's size kept up to date point by point would pass their cache line
// back and forth.
void sample_line(const engine::CompiledTree& function, std::int16_t jFirst, std::int16_t jLast, double y,
                 LineSamples& line) {
  line.resize(static_cast<std::size_t>(jLast - jFirst + 1));
  PointSample* point = line.data();
  for (int j = jFirst; j <= jLast; ++j) *point++ = sample_point(function, j * view.step, y);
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
template <typename Painter>
bool paint_row(const LineSamples& near, const LineSamples& far, Painter& painter) {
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

// One quadrant: columns jFirst to jLast, rows iFirst up to but excluding iEnd, each row
// between its near line y0 and its far line y1.
struct Quadrant {
  std::int16_t jFirst, jLast, iFirst, iEnd;
  std::size_t firstLine = 0;  // its lines' place among the scene's
  std::size_t firstRow = 0;   // its rows' place among the scene's
  std::size_t rowCount = 0;
};

// A line of the scene: its y and its quadrant's columns.
struct LinePlace {
  double y;
  std::int16_t jFirst, jLast;
};

// A row of the scene: its near and far lines, and the painter's steps of the rows before it.
struct RowPlace {
  std::size_t near, far;
  long stepsBefore;
};

// A drawing with the rows it spans, so that a band passes over the drawings outside it.
struct BandedDrawing {
  GfxTile drawing;
  std::int16_t top, bottom;
};

// What the painter draws for one row, in order.
struct RowDrawings {
  std::vector<BandedDrawing> drawings;
  std::int16_t top = INT16_MAX, bottom = INT16_MIN;
  bool painted = false;
};

// The scene's four quadrants, far to near, every point of their lines and what each row
// draws. Kept from picture to picture, so that a picture like the last allocates nothing.
struct Scene {
  std::array<Quadrant, 4> quadrants;
  std::vector<LinePlace> linePlaces;
  std::vector<RowPlace> rowPlaces;
  std::vector<LineSamples> lines;
  std::vector<RowDrawings> rows;
};

void plan_quadrant(Scene& scene, Quadrant& q, long& steps) {
  q.firstLine = scene.linePlaces.size();
  q.firstRow = scene.rowPlaces.size();
  for (int i = q.iFirst; i < q.iEnd; ++i) {
    const double y0 = i * view.step;
    const double y1 = y0 + view.step;
    const bool shared = i > q.iFirst && same_bits(y0, scene.linePlaces.back().y);
    if (!shared) scene.linePlaces.push_back({y0, q.jFirst, q.jLast});
    const std::size_t near = scene.linePlaces.size() - 1;
    scene.linePlaces.push_back({y1, q.jFirst, q.jLast});
    scene.rowPlaces.push_back({near, near + 1, steps});
    steps += q.jLast - q.jFirst + 1;
  }
  q.rowCount = scene.rowPlaces.size() - q.firstRow;
}

Scene& planned_scene() {
  static Scene scene;
  const std::int16_t g = view.halfGrid, m = static_cast<std::int16_t>(-g);
  scene.quadrants = {Quadrant{m, 0, m, 0}, Quadrant{m, 0, 0, g}, Quadrant{0, g, m, 0}, Quadrant{0, g, 0, g}};
  scene.linePlaces.clear();
  scene.rowPlaces.clear();
  long steps = 0;
  for (Quadrant& q : scene.quadrants) plan_quadrant(scene, q, steps);
  scene.lines.resize(scene.linePlaces.size());
  return scene;
}

// Every line on the render threads, when the compiled form lets them evaluate side by side.
void sample_scene(const engine::CompiledTree& function, Scene& scene) {
  const auto sample = [&](int n) {
    const LinePlace& place = scene.linePlaces[static_cast<std::size_t>(n)];
    sample_line(function, place.jFirst, place.jLast, place.y, scene.lines[static_cast<std::size_t>(n)]);
  };
  const int count = static_cast<int>(scene.linePlaces.size());
  if (function.reentrant()) return render_pool().run(count, sample);
  for (int n = 0; n < count; ++n) sample(n);
}

const LineSamples& near_line(const Scene& scene, std::size_t row) {
  return scene.lines[scene.rowPlaces[row].near];
}
const LineSamples& far_line(const Scene& scene, std::size_t row) {
  return scene.lines[scene.rowPlaces[row].far];
}

// --- Painting in bands ----------------------------------------------------------------------

// The painter of one row, its colours carried along the row as the painter carries them.
// The drawings gather apart from the scene's row and go there at the end (done), so that
// neighbouring rows on other threads do not share a cache line being written.
class RowRecorder {
 public:
  RowRecorder(TileColours colours, RowDrawings& row) : colours_(colours), row_(row) {
    drawings_.swap(row_.drawings);
    drawings_.clear();
  }
  void paint(const TileCorners& tile) { add(tile_drawing(tile, colours_)); }
  void step() { step_colours(colours_); }
  void finish(ScreenPoint c, ScreenPoint d) {
    GfxTile edge;
    if (closing_edge(c, d, colours_, edge)) add(edge);
  }
  void done(bool painted) {
    row_.drawings.swap(drawings_);
    row_.top = top_;
    row_.bottom = bottom_;
    row_.painted = painted;
  }

 private:
  void add(const GfxTile& t) {
    const auto top = std::min({t.ay, t.by, t.cy, t.dy}), bottom = std::max({t.ay, t.by, t.cy, t.dy});
    drawings_.push_back({t, top, bottom});
    top_ = std::min(top_, top);
    bottom_ = std::max(bottom_, bottom);
  }

  TileColours colours_;
  RowDrawings& row_;
  std::vector<BandedDrawing> drawings_;
  std::int16_t top_ = INT16_MAX, bottom_ = INT16_MIN;
};

// Each row's drawings, the rows on the render threads: a row starts with the colours that
// the steps of every row before it leave.
void record_rows(Scene& scene, TileColours start) {
  scene.rows.resize(scene.rowPlaces.size());
  render_pool().run(static_cast<int>(scene.rowPlaces.size()), [&](int n) {
    const auto row = static_cast<std::size_t>(n);
    RowRecorder recorder(colours_after(start, scene.rowPlaces[row].stepsBefore), scene.rows[row]);
    recorder.done(paint_row(near_line(scene, row), far_line(scene, row), recorder));
  });
}

// Bands a few times as many as the threads, so that a band crowded with tiles holds up no
// thread for long; one band, the whole page, on one thread.
constexpr int BANDS_PER_THREAD = 4;

void paint_in_bands(const RowDrawings* rows, std::size_t count) {
  platform::WorkerPool& pool = render_pool();
  const int bands = pool.threads() == 1 ? 1 : pool.threads() * BANDS_PER_THREAD;
  const int height = (view.screenHeight + bands - 1) / bands;
  pool.run(bands, [&](int n) {
    const GfxBand band{static_cast<std::int16_t>(n * height), static_cast<std::int16_t>(n * height + height - 1)};
    for (const RowDrawings* row = rows; row != rows + count; ++row) {
      if (row->bottom < band.top || row->top > band.bottom) continue;
      for (const BandedDrawing& d : row->drawings)
        if (d.bottom >= band.top && d.top <= band.bottom) gfx_paint_tile(d.drawing, band);
    }
  });
}

// The last drawing of the rows, if any.
const GfxTile* last_drawing(const RowDrawings* rows, std::size_t count) {
  for (std::size_t n = count; n-- > 0;)
    if (!rows[n].drawings.empty()) return &rows[n].drawings.back().drawing;
  return nullptr;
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

namespace {

// The axes between the quadrants, as the quadrants overlap them.
void draw_axes_after(std::size_t quadrant) {
  if (quadrant == 0) {
    axis_line(-view.halfRange, 0, 0, 0, 0, 0);
    draw_z_axis(view.halfRange * view.halfHeight / view.halfWidth);
  }
  if (quadrant == 1) draw_y_axis();
  if (quadrant == 2) draw_x_axis();
}

bool paint_scene_in_bands(Scene& scene) {
  record_rows(scene, {tileColour, edgeColour});
  bool any = false;
  for (std::size_t n = 0; n < scene.quadrants.size(); ++n) {
    const Quadrant& q = scene.quadrants[n];
    const RowDrawings* first = scene.rows.data() + q.firstRow;
    paint_in_bands(first, q.rowCount);
    if (const GfxTile* last = last_drawing(first, q.rowCount)) {
      leave_kit_after(*last);
      edgeColour = last->edge;
    }
    for (std::size_t r = 0; r < q.rowCount; ++r) any = first[r].painted || any;
    platform::console_flush_keys();
    draw_axes_after(n);
  }
  return any;
}

// The real painter on one thread: each drawing on the whole page as the walk hands it over.
class PagePainter {
 public:
  explicit PagePainter(TileColours colours) : colours_(colours) {}
  void paint(const TileCorners& tile) { draw(tile_drawing(tile, colours_)); }
  void step() { step_colours(colours_); }
  void finish(ScreenPoint c, ScreenPoint d) {
    GfxTile edge;
    if (closing_edge(c, d, colours_, edge)) draw(edge);
  }
  void quadrant_done() {
    if (drawn_) leave_kit_after(last_);
    drawn_ = false;
  }
  const TileColours& colours() const { return colours_; }

 private:
  void draw(const GfxTile& drawing) {
    gfx_paint_tile(drawing, GFX_WHOLE_PAGE);
    last_ = drawing;
    drawn_ = true;
  }

  TileColours colours_;
  GfxTile last_{};
  bool drawn_ = false;
};

// The calls of a test's painter.
struct CallingPainter {
  const TilePainter& painter;
  void paint(const TileCorners& tile) { painter.paint(tile); }
  void step() { painter.step(); }
  void finish(ScreenPoint c, ScreenPoint d) { painter.finish(c, d); }
  void quadrant_done() {}
};

template <typename Painter>
bool walk_scene(const Scene& scene, Painter& painter) {
  bool any = false;
  for (std::size_t n = 0; n < scene.quadrants.size(); ++n) {
    const Quadrant& q = scene.quadrants[n];
    for (std::size_t r = q.firstRow; r < q.firstRow + q.rowCount; ++r)
      any = paint_row(near_line(scene, r), far_line(scene, r), painter) || any;
    painter.quadrant_done();
    platform::console_flush_keys();
    draw_axes_after(n);
  }
  return any;
}

// The real painter: in bands on many threads, else straight onto the page.
bool paint_scene(Scene& scene) {
  if (render_pool().threads() > 1) return paint_scene_in_bands(scene);
  PagePainter painter({tileColour, edgeColour});
  const bool any = walk_scene(scene, painter);
  edgeColour = painter.colours().edge;
  return any;
}

}  // namespace

bool draw_scene(const engine::ParseNode* tree, const TilePainter& painter) {
  // Compiled once for all of the picture's evaluations.
  const std::unique_ptr<engine::CompiledTree> compiled = engine::compile_tree(tree);
  const std::int16_t saved_color = tileColour;
  Scene& scene = planned_scene();
  sample_scene(*compiled, scene);
  CallingPainter calls{painter};
  const bool any = painter.in_bands ? paint_scene(scene) : walk_scene(scene, calls);
  tileColour = saved_color;
  return any;
}

}  // namespace plotter
