// How the cost of one grid line of the waves at grid 320 (161 points evaluated and
// projected, as the sampler does) grows with the threads that work at once:
//   BM_LineAlone/threads:<n>   n threads each sampling lines of their own, nothing shared
//       but the read-only view and function: what the machine gives (its clock as more
//       cores run, siblings sharing a core, the shared cache)
//   BM_LinesOnPool/threads:<n> a quadrant's 162 lines on the shared pool of n threads,
//       per line: the machine's share and the pool's (hand-off, the claim counters)
// The time per line is the benchmark's time divided by the lines counter's rate.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/base/shared_pool.h"
#include "plot_window.h"

namespace {

constexpr const char* WAVES = "sin(x^2+y^2)^2-3/4";
constexpr int COLUMNS = 161, LINES = 162;

struct Point {
  double height;
  plotter::ScreenPoint screen;
  plotter::ViewVector view_space;
  bool usable;
};

// The waves compiled once, in an oriented view at grid 320.
struct Setup {
  std::unique_ptr<engine::CompiledTree> function;
  Setup() {
    bench::open_window(4, 320, 4);
    function = engine::compile_tree(bench::folded(WAVES).get());
    gfx_init_mode(GFX_MODE_TEXT);
  }
};
const Setup& setup() {
  static const Setup s;
  return s;
}

void sample_line(int line, Point* points) {
  const bench::PlotState& p = bench::plot();
  const double y = plotter::grid_coordinate(p.view, line - LINES / 2);
  for (int j = 0; j < COLUMNS; ++j) {
    Point& point = points[j];
    const double x = plotter::grid_coordinate(p.view, j);
    point.usable = setup().function->evaluate(x, y, point.height) == 1 &&
                   plotter::view_project(p.settings, p.view, x, y, point.height, point.screen, point.view_space);
  }
}

void BM_LineAlone(benchmark::State& state) {
  setup();
  std::vector<Point> points(COLUMNS);
  int line = 0;
  for (auto _ : state) {
    sample_line(line, points.data());
    line = (line + 1) % LINES;
    benchmark::DoNotOptimize(points.data());
  }
  state.counters["lines"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LinesOnPool(benchmark::State& state) {
  setup();
  platform::use_shared_threads(static_cast<int>(state.range(0)));
  std::vector<Point> points(static_cast<std::size_t>(COLUMNS) * LINES);
  for (auto _ : state)
    platform::shared_pool().run(LINES, [&](int k) { sample_line(k, points.data() + static_cast<std::size_t>(k) * COLUMNS); });
  state.counters["lines"] = benchmark::Counter(static_cast<double>(state.iterations()) * LINES, benchmark::Counter::kIsRate);
  platform::use_shared_threads(0);
}

const bool registered = [] {
  const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int threads : {1, 2, 4, 8, all}) {
    benchmark::RegisterBenchmark("BM_LineAlone", BM_LineAlone)->Threads(threads)->UseRealTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_LinesOnPool", BM_LinesOnPool)->Arg(threads)->UseRealTime()->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
