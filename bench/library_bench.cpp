// libcalcolith as a caller meets it: arrays of points on one thread, an item a point, to set
// beside the timed run's evaluations in engine_bench (random points, and the timed run's own
// point as strides of 0, where the library functions cost what they cost there); and a
// million compiles, each freed, with what they leave of the process's memory.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <vector>

#include "library/calcolith.h"

namespace {

// The six lines of engine_bench.cpp.
const char* const LINES[][2] = {
    {"sample1", "sin(x^2+y^2/3-pi/sqrt((x^2+y^3/2)/32-x*y/48))^3*abs(x/3-2)/(2*(pi-e)*(x+y^2))^2"},
    {"sample2", "cos(1/sqrt((x^2+y^2/3)/32-x*y/48))^2+(x^2/2+y+e)/(x+2/3*y+1)/pi"},
    {"sample3", "sin(x^2+y^2)^2-3/4"},
    {"sample4", "lnabs(x^2+y^2)*3/4"},
    {"poly", "(5.5+x)+(2*x-2/3*y)*(x/3+y/4)+(y+7.7)"},
    {"x+y", "x+y"},
};

constexpr std::size_t POINTS = 1 << 20;

void BM_library_array(benchmark::State& state, const char* line) {
  calcolith_expr* f = calcolith_compile(line, nullptr);
  std::mt19937_64 random(29);
  std::uniform_real_distribution<double> spread(-2, 2);
  std::vector<double> x(POINTS), y(POINTS), out(POINTS);
  for (std::size_t i = 0; i < POINTS; ++i) x[i] = spread(random), y[i] = spread(random);
  for (auto _ : state) {
    calcolith_eval_strided(f, x.data(), 1, y.data(), 1, out.data(), 1, POINTS, 1);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * POINTS);
  calcolith_free(f);
}

// engine_bench's X and Y.
constexpr double TIMED_X = 1.5;
constexpr double TIMED_Y = 0.5;

void BM_library_array_timed_point(benchmark::State& state, const char* line) {
  calcolith_expr* f = calcolith_compile(line, nullptr);
  std::vector<double> out(POINTS);
  for (auto _ : state) {
    calcolith_eval_strided(f, &TIMED_X, 0, &TIMED_Y, 0, out.data(), 1, POINTS, 1);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * POINTS);
  calcolith_free(f);
}

long resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

// Counters: the resident memory before and after the run, in KiB.
void BM_library_compile_and_free(benchmark::State& state) {
  calcolith_free(calcolith_compile("sin(x^2+y^2)^2-3/4", nullptr));
  const long before = resident_kib();
  for (auto _ : state) calcolith_free(calcolith_compile("sin(x^2+y^2)^2-3/4", nullptr));
  state.counters["rss_before_kib"] = static_cast<double>(before);
  state.counters["rss_after_kib"] = static_cast<double>(resident_kib());
}
BENCHMARK(BM_library_compile_and_free)->Iterations(1000000)->Unit(benchmark::kMicrosecond);

bool register_all() {
  for (const auto& [name, line] : LINES) {
    benchmark::RegisterBenchmark((std::string("library_array/") + name).c_str(), BM_library_array, line);
    benchmark::RegisterBenchmark((std::string("library_array_timed_point/") + name).c_str(),
                                 BM_library_array_timed_point, line);
  }
  return true;
}
const bool registered = register_all();

}  // namespace
