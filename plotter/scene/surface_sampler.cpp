#include "plotter/scene/surface_sampler.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/compiled_tree.h"
#include "gfx/gfx.h"
#include "platform/base/worker_pool.h"
#include "platform/console/console.h"
#include "platform/base/shared_pool.h"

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
using LineSamples = std::span<const PointSample>;

bool in_plotting_window(const ViewGeometry& view, ScreenPoint point) {
  auto y = static_cast<std::uint16_t>(point.y);
  return y > static_cast<std::uint16_t>(view.bandHeight) &&
         y < static_cast<std::uint16_t>(view.screenHeight);
}

// Every compiled form takes the point with the call. Filled in its place: a copy would read the point
// back whole right after its parts were stored, which the processor cannot forward.
void sample_point(const Frame& frame, const engine::CompiledTree& function, double x, double y, PointSample& point) {
  point = PointSample{};
  point.usable = function.evaluate(x, y, point.height) == 1 &&
                 view_project(frame.settings, frame.view, x, y, point.height, point.screen, point.viewSpace) &&
                 in_plotting_window(frame.view, point.screen);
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
// painted. Each tile's corners are gathered a column before it is painted: the painter
// reads them in wider pieces than they are stored in, which the processor forwards only
// from stores that have already reached the cache.
template <typename Painter>
bool paint_row(LineSamples near, LineSamples far, Painter& painter) {
  std::array<TileCorners, 2> tiles;
  std::array<bool, 2> has_tile{};
  bool previous_usable = false;
  bool row_has_tile = false;
  ScreenPoint last_c, last_d;
  const auto paint_column = [&](std::size_t k) {
    if (has_tile[k % 2]) {
      painter.paint(tiles[k % 2]);
      row_has_tile = true;
      last_c = near[k].screen;
      last_d = far[k].screen;
    }
    painter.step();
  };
  for (std::size_t k = 0; k < near.size(); ++k) {
    const bool usable = near[k].usable && far[k].usable;
    has_tile[k % 2] = usable && previous_usable;
    if (has_tile[k % 2]) tiles[k % 2] = corners(near[k - 1], far[k - 1], near[k], far[k]);
    previous_usable = usable;
    if (k > 0) paint_column(k - 1);
  }
  if (!near.empty()) paint_column(near.size() - 1);
  if (row_has_tile) painter.finish(last_c, last_d);
  return row_has_tile;
}

// One quadrant: columns jFirst to jLast, rows iFirst up to but excluding iEnd.
struct Quadrant {
  std::int16_t jFirst, jLast, iFirst, iEnd;
  std::size_t columns() const { return static_cast<std::size_t>(jLast - jFirst + 1); }
};

// A drawing with the rows it spans, so that a band passes over the drawings outside it.
struct BandedDrawing {
  GfxTile drawing;
  std::int16_t top, bottom;
};

// What the painter draws for one row: count drawings from first on, in order.
struct RowDrawings {
  std::size_t first = 0, count = 0;
  std::int16_t top = INT16_MAX, bottom = INT16_MIN;
};

}  // namespace

// The quadrant being drawn: the y of each line, sampled once, the near and far line of each
// row, the lines' points, and what each row draws. Kept from quadrant to quadrant and
// picture to picture in the caller's buffers, and allocated here rather than on the threads.
struct QuadrantWork {
  std::vector<double> lineY;
  std::vector<std::pair<std::size_t, std::size_t>> rowLines;
  std::size_t columns = 0;
  std::vector<PointSample> points;  // line after line of columns points
  std::vector<BandedDrawing> drawings;  // columns places for each row, at most its tiles and its closing edge
  std::vector<RowDrawings> rows;
  std::vector<double> density;  // of the drawings over the page's rows, as steps of its slope
  std::vector<std::int16_t> bandTops;

  LineSamples line(std::size_t k) const { return {points.data() + k * columns, columns}; }
  LineSamples near(std::size_t row) const { return line(rowLines[row].first); }
  LineSamples far(std::size_t row) const { return line(rowLines[row].second); }
};

SceneBuffers::SceneBuffers() : work_(std::make_unique<QuadrantWork>()) {}
SceneBuffers::~SceneBuffers() = default;

namespace {

QuadrantWork& planned_work(const Frame& frame, const Quadrant& q) {
  const ViewGeometry& view = frame.view;
  QuadrantWork& work = frame.buffers.work();
  work.lineY.clear();
  work.rowLines.clear();
  for (int i = q.iFirst; i < q.iEnd; ++i) {
    const double y0 = grid_coordinate(view, i);
    const double y1 = y0 + view.step;
    if (i == q.iFirst || !same_bits(y0, work.lineY.back())) work.lineY.push_back(y0);
    work.lineY.push_back(y1);
    work.rowLines.emplace_back(work.lineY.size() - 2, work.lineY.size() - 1);
  }
  work.columns = q.columns();
  work.points.resize(work.lineY.size() * work.columns);
  return work;
}

// Every line on the render threads: every compiled form evaluates side by side.
void sample_lines(const Frame& frame, const engine::CompiledTree& function, const Quadrant& q, QuadrantWork& work) {
  const auto sample = [&](int n) {
    const auto k = static_cast<std::size_t>(n);
    PointSample* point = work.points.data() + k * work.columns;
    for (int j = q.jFirst; j <= q.jLast; ++j) sample_point(frame, function, grid_coordinate(frame.view, j), work.lineY[k], *point++);
  };
  platform::shared_pool().run(static_cast<int>(work.lineY.size()), sample);
}

// Every row of the quadrant, near to far, as the walk hands them over; true when any tile was painted.
template <typename Painter>
bool paint_rows(const QuadrantWork& work, Painter& painter) {
  bool any = false;
  for (std::size_t r = 0; r < work.rowLines.size(); ++r) any = paint_row(work.near(r), work.far(r), painter) || any;
  return any;
}

// --- Painting in bands ----------------------------------------------------------------------

// The painter of one row, its colours carried along the row as the painter carries them,
// its drawings into the row's places.
class RowRecorder {
 public:
  RowRecorder(const PlotSettings& settings, TileColours colours, BandedDrawing* places)
      : settings_(settings), colours_(colours), places_(places) {}
  void paint(const TileCorners& tile) {
    tile_drawing(settings_, tile, colours_, place().drawing);
    add();
  }
  void step() { step_colours(settings_, colours_); }
  void finish(ScreenPoint c, ScreenPoint d) {
    if (closing_edge(settings_, c, d, colours_, place().drawing)) add();
  }
  const RowDrawings& row() const { return row_; }

 private:
  BandedDrawing& place() { return places_[row_.count]; }
  // The drawing just made in the next place, with the rows it spans.
  void add() {
    BandedDrawing& d = places_[row_.count++];
    const GfxTile& t = d.drawing;
    d.top = std::min({t.ay, t.by, t.cy, t.dy});
    d.bottom = std::max({t.ay, t.by, t.cy, t.dy});
    row_.top = std::min(row_.top, d.top);
    row_.bottom = std::max(row_.bottom, d.bottom);
  }

  const PlotSettings& settings_;
  TileColours colours_;
  BandedDrawing* places_;
  RowDrawings row_;
};

// Each row's drawings, the rows on the render threads: a row starts with the colours that
// the steps of every row before it leave.
void record_rows(const PlotSettings& settings, QuadrantWork& work, TileColours start, long steps_before) {
  const std::size_t count = work.rowLines.size();
  work.rows.resize(count);
  work.drawings.resize(count * work.columns);
  platform::shared_pool().run(static_cast<int>(count), [&](int n) {
    const auto r = static_cast<std::size_t>(n);
    const long steps = steps_before + static_cast<long>(r * work.columns);
    RowRecorder recorder(settings, colours_after(settings, start, steps), work.drawings.data() + r * work.columns);
    paint_row(work.near(r), work.far(r), recorder);
    work.rows[r] = recorder.row();
    work.rows[r].first = r * work.columns;
  });
}

// Recording the rows before painting them costs about as much as a second thread gains:
// with fewer threads than this they only sample, and one paints straight onto the page.
constexpr int FEWEST_BAND_THREADS = 4;

// Bands a few times as many as the threads, so that a band crowded with tiles holds up no
// thread for long, yet tall enough that few tiles straddle two.
constexpr int BANDS_PER_THREAD = 2;

// The first pixel row of each band and, last, the row below them all: cut where each band
// holds about as many drawings, a row's drawings counted as spread evenly over the pixel
// rows it spans. A surface seen from the side crowds its tiles into a few of the page's
// rows, and bands of equal height would leave most threads idle.
void choose_bands(QuadrantWork& work, int bands, int height) {
  work.density.assign(static_cast<std::size_t>(height) + 1, 0.0);
  for (const RowDrawings& row : work.rows) {
    const int top = std::max<int>(row.top, 0), bottom = std::min<int>(row.bottom, height - 1);
    if (row.count == 0 || top > bottom) continue;
    const double each = static_cast<double>(row.count) / (bottom - top + 1);
    work.density[static_cast<std::size_t>(top)] += each;
    work.density[static_cast<std::size_t>(bottom) + 1] -= each;
  }
  double total = 0.0, slope = 0.0;
  for (int y = 0; y < height; ++y) total += slope += work.density[static_cast<std::size_t>(y)];
  work.bandTops.assign(1, 0);
  double so_far = 0.0;
  slope = 0.0;
  for (int y = 0; y < height && static_cast<int>(work.bandTops.size()) < bands; ++y) {
    so_far += slope += work.density[static_cast<std::size_t>(y)];
    if (so_far * bands >= total * static_cast<double>(work.bandTops.size())) work.bandTops.push_back(static_cast<std::int16_t>(y + 1));
  }
  work.bandTops.push_back(INT16_MAX);
}

void paint_in_bands(QuadrantWork& work, int height) {
  platform::WorkerPool& pool = platform::shared_pool();
  choose_bands(work, pool.threads() * BANDS_PER_THREAD, height);
  pool.run(static_cast<int>(work.bandTops.size()) - 1, [&](int n) {
    const auto k = static_cast<std::size_t>(n);
    const GfxBand band{work.bandTops[k], static_cast<std::int16_t>(work.bandTops[k + 1] - 1)};
    if (band.top > band.bottom) return;
    for (const RowDrawings& row : work.rows) {
      if (row.bottom < band.top || row.top > band.bottom) continue;
      for (std::size_t d = row.first; d < row.first + row.count; ++d) {
        const BandedDrawing& drawing = work.drawings[d];
        if (drawing.bottom >= band.top && drawing.top <= band.bottom) gfx_paint_tile(drawing.drawing, band);
      }
    }
  });
}

// The last drawing of the quadrant, if any.
const GfxTile* last_drawing(const QuadrantWork& work) {
  for (std::size_t n = work.rows.size(); n-- > 0;)
    if (work.rows[n].count != 0) return &work.drawings[work.rows[n].first + work.rows[n].count - 1].drawing;
  return nullptr;
}

// The axes in the axis colour, as the view projects them.
class AxisPainter {
 public:
  explicit AxisPainter(const Frame& frame) : settings(frame.settings), view(frame.view) {}
  void draw_after(std::size_t quadrant) const;

 private:
  bool project(double x, double y, double z, ScreenPoint& screen) const;
  void axis_line(double x0, double y0, double z0, double x1, double y1, double z1) const;
  void axis_label(std::int16_t x, std::int16_t y, const char* label) const;
  void draw_z_axis(double h) const;
  void draw_y_axis() const;
  void draw_x_axis() const;

  const PlotSettings& settings;
  const ViewGeometry& view;
};

// Projects a point of an axis; false when it has no screen position.
bool AxisPainter::project(double x, double y, double z, ScreenPoint& screen) const {
  ViewVector ignored;
  return view_project(settings, view, x, y, z, screen, ignored);
}

void AxisPainter::axis_line(double x0, double y0, double z0, double x1, double y1, double z1) const {
  ScreenPoint from, to;
  if (!project(x0, y0, z0, from) || !project(x1, y1, z1, to)) return;
  gfx_set_color(settings.colorAxis);
  gfx_move_to(from.x, from.y);
  gfx_line_to(to.x, to.y);
}

void AxisPainter::axis_label(std::int16_t x, std::int16_t y, const char* label) const {
  gfx_draw_text(x, y, settings.colorAxis, label);
}

void AxisPainter::draw_z_axis(double h) const {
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

void AxisPainter::draw_y_axis() const {
  axis_line(0, -view.halfRange, 0, 0, view.halfRange, 0);
  ScreenPoint end;
  if (project(0, view.halfRange, 0, end)) axis_label(end.x, end.y, "y");
}

void AxisPainter::draw_x_axis() const {
  axis_line(view.halfRange, 0, 0, 0, 0, 0);
  ScreenPoint end;
  if (project(view.halfRange, 0, 0, end))
    axis_label(static_cast<std::int16_t>(end.x - view.cellWidth), end.y, "x");
}

// The axes between the quadrants, as the quadrants overlap them.
void AxisPainter::draw_after(std::size_t quadrant) const {
  if (quadrant == 0) {
    axis_line(-view.halfRange, 0, 0, 0, 0, 0);
    draw_z_axis(view.halfRange * view.halfHeight / view.halfWidth);
  }
  if (quadrant == 1) draw_y_axis();
  if (quadrant == 2) draw_x_axis();
}

// The real painter on many threads: the rows recorded, then painted in bands.
class BandPainter {
 public:
  BandPainter(const Frame& frame, TileColours colours)
      : settings_(frame.settings), height_(frame.view.screenHeight), colours_(colours) {}
  bool paint_quadrant(QuadrantWork& work, long steps_before) {
    record_rows(settings_, work, colours_, steps_before);
    paint_in_bands(work, height_);
    const GfxTile* last = last_drawing(work);
    if (last != nullptr) leave_kit_after(*last);
    // A row that painted a tile recorded it.
    return last != nullptr;
  }

 private:
  const PlotSettings& settings_;
  int height_;
  TileColours colours_;
};

// The real painter on few threads: each drawing on the whole page as the walk hands it
// over, painted once the next is made, so that its parts have reached the cache before the
// kit reads them back.
class PagePainter {
 public:
  PagePainter(const Frame& frame, TileColours colours) : settings_(frame.settings), colours_(colours) {}
  void paint(const TileCorners& tile) {
    tile_drawing(settings_, tile, colours_, next());
    paint_held();
  }
  void step() { step_colours(settings_, colours_); }
  void finish(ScreenPoint c, ScreenPoint d) {
    if (closing_edge(settings_, c, d, colours_, next())) paint_held();
  }
  bool paint_quadrant(QuadrantWork& work, long) {
    made_ = 0;
    const bool any = paint_rows(work, *this);
    if (made_ != 0) {
      const GfxTile& last = drawings_[(made_ - 1) % 2];
      gfx_paint_tile(last, GFX_WHOLE_PAGE);
      leave_kit_after(last);
    }
    return any;
  }

 private:
  GfxTile& next() { return drawings_[made_ % 2]; }
  // Paints the drawing before the one just made in next().
  void paint_held() {
    if (made_ != 0) gfx_paint_tile(drawings_[(made_ - 1) % 2], GFX_WHOLE_PAGE);
    ++made_;
  }

  const PlotSettings& settings_;
  TileColours colours_;
  std::array<GfxTile, 2> drawings_{};
  std::size_t made_ = 0;
};

// A test's painter, called as the walk goes.
struct CallingPainter {
  const TilePainter& painter;
  void paint(const TileCorners& tile) { painter.paint(tile); }
  void step() { painter.step(); }
  void finish(ScreenPoint c, ScreenPoint d) { painter.finish(c, d); }
  bool paint_quadrant(QuadrantWork& work, long) { return paint_rows(work, *this); }
};

// The quadrants far to near, each sampled and then painted, the axes between them.
template <typename Painter>
bool walk_scene(const Frame& frame, const engine::CompiledTree& function, Painter& painter) {
  const AxisPainter axes(frame);
  const std::int16_t g = frame.view.halfGrid, m = static_cast<std::int16_t>(-g);
  const Quadrant quadrants[] = {{m, 0, m, 0}, {m, 0, 0, g}, {0, g, m, 0}, {0, g, 0, g}};
  bool any = false;
  long steps = 0;
  for (std::size_t n = 0; n < std::size(quadrants); ++n) {
    const Quadrant& q = quadrants[n];
    QuadrantWork& work = planned_work(frame, q);
    sample_lines(frame, function, q, work);
    any = painter.paint_quadrant(work, steps) || any;
    steps += static_cast<long>(work.rowLines.size() * work.columns);
    platform::console_flush_keys();
    axes.draw_after(n);
  }
  return any;
}

}  // namespace

bool draw_scene(const Frame& frame, const engine::ParseNode* tree, const TilePainter& painter) {
  return draw_scene(frame, *engine::compile_tree(tree), painter);
}

bool draw_scene(const Frame& frame, const engine::CompiledTree& compiled, const TilePainter& painter) {
  if (!painter.real()) {
    CallingPainter calls{painter};
    return walk_scene(frame, compiled, calls);
  }
  const TileColours start = first_colours(frame.settings);
  if (platform::shared_pool().threads() >= FEWEST_BAND_THREADS) {
    BandPainter bands(frame, start);
    return walk_scene(frame, compiled, bands);
  }
  PagePainter page(frame, start);
  return walk_scene(frame, compiled, page);
}

}  // namespace plotter
