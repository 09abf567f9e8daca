// One picture of sin(x)*cos(y) in the "none" display, for every plot style, grid 40 and 320
// and every resolution, taken apart:
//   BM_DrawScene/<style>/<grid>/<resolution>/picture  what the window does for one picture:
//       clear, the walk with painting, the band, the settings line and one present
//   .../paint   the painter alone, replaying the tiles one walk handed over
//   .../bound   the same picture's spans written with memset, the spans found beforehand
//       (what each painter call leaves on the page, as runs of one colour in a row):
//       what painting cannot go below
//   BM_DrawScene/any/<grid>/<resolution>/sample   the walk without painting: evaluation and
//       projection (and the axes), the same for every style
//   .../project   the projections of the walk alone
//   .../present   one present of a changed page with no dump folder: in the "none"
//       display that is the screen's check for a change and its copy of the page
//   BM_Waves/picture/threads:<n>   the picture of the waves sin(x^2+y^2)^2-3/4 at grid 320,
//       1280x1024, Lit 1, on one thread, on 2, 4 and 8 (those below one per processor) and
//       on one per processor: the figures the walk's speed and its scaling are judged by (the others run on SURFLUX_THREADS threads, else one per processor)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "gfx/gfx.h"
#include "platform/base/shared_pool.h"
#include "plotter/scene/surface_sampler.h"
#include "plotter/scene/tile_painter.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/window/window_3d.h"
#include "plotter/window/hot_keys.h"
#include "plotter/scene/resolutions.h"
#include "plotter/scene/picture_overlays.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/plot_styles.h"
#include "plot_window.h"

namespace {

using bench::folded;
using bench::NO_PAINTER;
using bench::open_window;

constexpr const char* FUNCTION = "sin(x)*cos(y)";
constexpr const char* WAVES = "sin(x^2+y^2)^2-3/4";
constexpr std::int16_t GRIDS[] = {40, 320};
// Colour the painter never uses, so that what a tile drew can be told from the background.
constexpr std::uint8_t UNPAINTED = 255;

// The settings line's name without its blanks: "Lit1".
std::string style_row_name(int style) {
  std::string name = plotter::PLOT_STYLES[style].name;
  std::erase(name, ' ');
  return name;
}

// --- The painter's calls of one walk, recorded and replayed -------------------------------

struct PainterCall {
  enum Kind { Paint, Step, Finish } kind;
  plotter::TileCorners tile;  // for Finish only c and d
};

std::vector<PainterCall>* recording = nullptr;

void record_paint(const plotter::TileCorners& tile) {
  recording->push_back({PainterCall::Paint, tile});
}
void record_step() { recording->push_back({PainterCall::Step, {}}); }
void record_finish(plotter::ScreenPoint c, plotter::ScreenPoint d) {
  plotter::TileCorners edge;
  edge.c = c;
  edge.d = d;
  recording->push_back({PainterCall::Finish, edge});
}
constexpr plotter::TilePainter RECORDER{record_paint, record_step, record_finish};


std::vector<PainterCall> record_walk(const engine::ParseNode* function) {
  std::vector<PainterCall> calls;
  recording = &calls;
  plotter::draw_scene(bench::plot().frame(), function, RECORDER);
  recording = nullptr;
  return calls;
}

void replay(const PainterCall& call) {
  switch (call.kind) {
    case PainterCall::Paint: plotter::paint_tile(bench::plot().settings, call.tile, bench::plot().colours); break;
    case PainterCall::Step: plotter::step_colours(bench::plot().settings, bench::plot().colours); break;
    case PainterCall::Finish: plotter::finish_row(bench::plot().settings, call.tile.c, call.tile.d, bench::plot().colours); break;
  }
}

void replay_all(const std::vector<PainterCall>& calls) {
  bench::plot().colours = plotter::first_colours(bench::plot().settings);
  for (const PainterCall& call : calls) replay(call);
}

// --- Spans: what each painter call leaves on the page, as runs of one colour in a row --------

struct Span {
  std::uint32_t offset;
  std::uint16_t length;
  std::uint8_t color;
};

struct Box {
  int left, top, right, bottom;
};

Box screen_box(const plotter::TileCorners& tile, PainterCall::Kind kind) {
  Box box{tile.c.x, tile.c.y, tile.c.x, tile.c.y};
  auto take = [&box](plotter::ScreenPoint p) {
    box = {std::min(box.left, int(p.x)), std::min(box.top, int(p.y)),
           std::max(box.right, int(p.x)), std::max(box.bottom, int(p.y))};
  };
  take(tile.d);
  if (kind == PainterCall::Paint) {
    take(tile.a);
    take(tile.b);
  }
  return {std::max(box.left, 0), std::max(box.top, 0),
          std::min(box.right, bench::plot().view.screenWidth - 1),
          std::min(box.bottom, bench::plot().view.screenHeight - 1)};
}

// Collects the runs inside the box and puts the box back to UNPAINTED.
void take_spans(const Box& box, std::vector<Span>& spans) {
  for (int y = box.top; y <= box.bottom; ++y) {
    int x = box.left;
    while (x <= box.right) {
      const std::uint8_t color = gfx_read_pixel(std::int16_t(x), std::int16_t(y));
      int end = x + 1;
      while (end <= box.right && gfx_read_pixel(std::int16_t(end), std::int16_t(y)) == color) ++end;
      if (color != UNPAINTED)
        spans.push_back({static_cast<std::uint32_t>(y * bench::plot().view.screenWidth + x),
                         static_cast<std::uint16_t>(end - x), color});
      x = end;
    }
  }
  gfx_set_color(UNPAINTED);
  gfx_move_to(std::int16_t(box.left), std::int16_t(box.top));
  gfx_fill_rect_to(std::int16_t(box.right), std::int16_t(box.bottom));
}

void clear_to_unpainted() {
  gfx_set_color(UNPAINTED);
  gfx_move_to(0, 0);
  gfx_fill_rect_to(std::int16_t(bench::plot().view.screenWidth - 1),
                   std::int16_t(bench::plot().view.screenHeight - 1));
}

std::vector<Span> spans_of(const std::vector<PainterCall>& calls) {
  clear_to_unpainted();
  std::vector<Span> spans;
  bench::plot().colours = plotter::first_colours(bench::plot().settings);
  for (const PainterCall& call : calls) {
    replay(call);
    if (call.kind != PainterCall::Step) take_spans(screen_box(call.tile, call.kind), spans);
  }
  return spans;
}

// The page the painter leaves, read back, starting from an UNPAINTED page.
std::vector<std::uint8_t> painted_page(const std::vector<PainterCall>& calls) {
  clear_to_unpainted();
  replay_all(calls);
  std::vector<std::uint8_t> page;
  for (int y = 0; y < bench::plot().view.screenHeight; ++y)
    for (int x = 0; x < bench::plot().view.screenWidth; ++x)
      page.push_back(gfx_read_pixel(std::int16_t(x), std::int16_t(y)));
  return page;
}

void fill_spans(const std::vector<Span>& spans, std::uint8_t* page) {
  for (const Span& span : spans) std::memset(page + span.offset, span.color, span.length);
}

// --- The world points the walk projects ---------------------------------------------------

struct WorldPoint {
  double x, y, z;
};

bool evaluate_at(const engine::ParseNode* function, double x, double y, double& z) {
  return engine::evaluate_tree(function, x, y, z) == 1;
}

std::vector<WorldPoint> walk_points(const engine::ParseNode* function) {
  const std::int16_t g = bench::plot().view.halfGrid;
  const int quadrants[4][4] = {{-g, 0, -g, 0}, {-g, 0, 0, g}, {0, g, -g, 0}, {0, g, 0, g}};
  std::vector<WorldPoint> points;
  for (const auto& q : quadrants)
    for (int i = q[2]; i < q[3]; ++i)
      for (int j = q[0]; j <= q[1]; ++j) {
        const double x = j * bench::plot().view.step;
        const double y0 = i * bench::plot().view.step;
        const double y1 = y0 + bench::plot().view.step;
        double z0 = 0, z1 = 0;
        if (!evaluate_at(function, x, y0, z0) || !evaluate_at(function, x, y1, z1)) continue;
        points.push_back({x, y0, z0});
        points.push_back({x, y1, z1});
      }
  return points;
}

// --- The benchmarks -----------------------------------------------------------------------

void picture_of(benchmark::State& state, const char* text, std::int16_t vMode, std::int16_t grid, int style) {
  if (!open_window(vMode, grid, style)) return state.SkipWithError("no graphics mode");
  auto function = folded(text);
  for (auto _ : state) {
    bench::plot().colours = plotter::first_colours(bench::plot().settings);
    plotter::clear_page(bench::plot().settings, bench::plot().view);
    plotter::view_orient(bench::plot().settings, bench::plot().view);
    benchmark::DoNotOptimize(plotter::draw_scene(bench::plot().frame(), function.get()));
    plotter::draw_info_band(bench::plot().settings, bench::plot().view);
    plotter::draw_settings_line(bench::plot().settings, bench::plot().view);
    gfx_show_page(0);
  }
  gfx_init_mode(GFX_MODE_TEXT);
}

void picture(benchmark::State& state, std::int16_t vMode, std::int16_t grid, int style) {
  picture_of(state, FUNCTION, vMode, grid, style);
}

void waves_on(benchmark::State& state, int threads) {
  constexpr std::int16_t LIT1 = 4, MODE_1280 = 4;
  platform::use_shared_threads(threads);
  picture_of(state, WAVES, MODE_1280, 320, LIT1);
  platform::use_shared_threads(0);
}

void paint(benchmark::State& state, std::int16_t vMode, std::int16_t grid, int style) {
  if (!open_window(vMode, grid, style)) return state.SkipWithError("no graphics mode");
  auto function = folded(FUNCTION);
  const std::vector<PainterCall> calls = record_walk(function.get());
  for (auto _ : state) replay_all(calls);
  state.counters["tiles"] = static_cast<double>(grid) * grid;
  gfx_init_mode(GFX_MODE_TEXT);
}

void bound(benchmark::State& state, std::int16_t vMode, std::int16_t grid, int style) {
  if (!open_window(vMode, grid, style)) return state.SkipWithError("no graphics mode");
  auto function = folded(FUNCTION);
  const std::vector<PainterCall> calls = record_walk(function.get());
  const std::vector<Span> spans = spans_of(calls);
  std::vector<std::uint8_t> page(std::size_t(bench::plot().view.screenWidth) * bench::plot().view.screenHeight,
                                 UNPAINTED);
  fill_spans(spans, page.data());
  if (page != painted_page(calls)) return state.SkipWithError("spans differ from the painting");
  for (auto _ : state) {
    fill_spans(spans, page.data());
    benchmark::ClobberMemory();
  }
  state.counters["spans"] = static_cast<double>(spans.size());
  gfx_init_mode(GFX_MODE_TEXT);
}

void sample(benchmark::State& state, std::int16_t vMode, std::int16_t grid) {
  if (!open_window(vMode, grid, 4)) return state.SkipWithError("no graphics mode");
  auto function = folded(FUNCTION);
  for (auto _ : state) benchmark::DoNotOptimize(plotter::draw_scene(bench::plot().frame(), function.get(), NO_PAINTER));
  gfx_init_mode(GFX_MODE_TEXT);
}

void project(benchmark::State& state, std::int16_t vMode, std::int16_t grid) {
  if (!open_window(vMode, grid, 4)) return state.SkipWithError("no graphics mode");
  auto function = folded(FUNCTION);
  const std::vector<WorldPoint> points = walk_points(function.get());
  for (auto _ : state) {
    for (const WorldPoint& p : points) {
      plotter::ScreenPoint screen;
      plotter::ViewVector view_space;
      benchmark::DoNotOptimize(plotter::view_project(bench::plot().settings, bench::plot().view, p.x, p.y, p.z, screen, view_space));
      benchmark::DoNotOptimize(screen);
    }
  }
  gfx_init_mode(GFX_MODE_TEXT);
}

void present(benchmark::State& state, std::int16_t vMode, std::int16_t grid) {
  if (!open_window(vMode, grid, 4)) return state.SkipWithError("no graphics mode");
  int i = 0;
  for (auto _ : state) {
    gfx_set_color(std::int16_t(++i & 255));
    gfx_write_pixel(0, 0);  // a changed picture every time
    gfx_show_page(0);
  }
  gfx_init_mode(GFX_MODE_TEXT);
}

std::string row_name(const std::string& style, std::int16_t grid,
                     const plotter::Resolution& resolution, const char* phase) {
  return "BM_DrawScene/" + style + "/" + std::to_string(grid) + "/" + plotter::resolution_label(resolution) + "/" + phase;
}

template <typename Function, typename... Args>
void add(const std::string& name, Function function, Args... args) {
  benchmark::RegisterBenchmark(name.c_str(), function, args...)->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
  const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int threads : {1, 2, 4, 8})
    if (threads < all) add("BM_Waves/picture/threads:" + std::to_string(threads), waves_on, threads);
  add("BM_Waves/picture/threads:" + std::to_string(all), waves_on, all);
  for (std::int16_t grid : GRIDS)
    for (const plotter::Resolution& resolution : plotter::resolutions()) {
      const std::int16_t vMode = resolution.choice;
      add(row_name("any", grid, resolution, "sample"), sample, vMode, grid);
      add(row_name("any", grid, resolution, "project"), project, vMode, grid);
      add(row_name("any", grid, resolution, "present"), present, vMode, grid);
      for (int style = 0; style < plotter::PLOT_STYLE_COUNT; ++style) {
        const std::string name = style_row_name(style);
        add(row_name(name, grid, resolution, "picture"), picture, vMode, grid, style);
        add(row_name(name, grid, resolution, "paint"), paint, vMode, grid, style);
        add(row_name(name, grid, resolution, "bound"), bound, vMode, grid, style);
      }
    }
  return true;
}();

}  // namespace
