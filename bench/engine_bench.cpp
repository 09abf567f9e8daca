// The ways of evaluating one folded line, side by side for each line: the same formula
// written as plain C++ (native), the generated machine code (compiled), the register
// program (fallback), the tree walk (tree) and muparser, a bytecode evaluator. Then the
// plotter's grid of 321 x 321 points, the timed run's loop against the same loop written
// natively, and what the timed run's chunks cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#ifdef HAVE_MUPARSER
#include <muParser.h>
#endif

#include "engine/compiled_tree.h"
#include "engine/engine.h"
#include "prompt/expression_stages.h"
#include "tests/tools/console_testing.h"
#include "workbench/progress_figure.h"
#include "workbench/timed_run.h"

namespace {

// The timed run shows its progress figure on the console: one without a terminal, opened
// before any benchmark runs.
const bool console_opened = (platform::console_open_scripted(""), true);

constexpr double PI = 3.141592654;
constexpr double E = 2.718281828;
constexpr double X = 1.5;
constexpr double Y = 0.5;

double native_sample1(double x, double y) {
  return std::pow(std::sin(std::pow(x, 2) + std::pow(y, 2) / 3 -
                           PI / std::sqrt((std::pow(x, 2) + std::pow(y, 3) / 2) / 32 - x * y / 48)),
                  3) *
         std::fabs(x / 3 - 2) / std::pow(2 * (PI - E) * (x + std::pow(y, 2)), 2);
}

double native_sample2(double x, double y) {
  return std::pow(std::cos(1 / std::sqrt((std::pow(x, 2) + std::pow(y, 2) / 3) / 32 - x * y / 48)), 2) +
         (std::pow(x, 2) / 2 + y + E) / (x + 2.0 / 3 * y + 1) / PI;
}

double native_sample3(double x, double y) { return std::pow(std::sin(std::pow(x, 2) + std::pow(y, 2)), 2) - 3.0 / 4; }

double native_sample4(double x, double y) { return std::log(std::fabs(std::pow(x, 2) + std::pow(y, 2))) * 3 / 4; }

double native_poly(double x, double y) { return (5.5 + x) + (2 * x - 2.0 / 3 * y) * (x / 3 + y / 4) + (y + 7.7); }

double native_sum(double x, double y) { return x + y; }

// The timed run written natively: count - 1 turns, as in run_repetitions. The empty asm
// statements hand x and y in anew each turn and take the result, so g++ keeps them in
// registers but cannot hoist the body out of the loop or drop it.
template <double (*F)(double, double)>
double native_loop(double x, double y, std::uint32_t count) {
  double result = 0.0;
  for (std::uint32_t counter = 1; counter < count; ++counter) {
    asm volatile("" : "+x"(x), "+x"(y));
    result = F(x, y);
    asm volatile("" : : "x"(result));
  }
  return result;
}

struct Sample {
  const char* name;
  const char* line;      // as typed at the prompt
  const char* muparser;  // the same in muparser's syntax
  double (*native)(double, double);
  double (*native_loop)(double, double, std::uint32_t);
};

// The workbench's sample expressions, then two of our own.
const Sample SAMPLES[] = {
    {"sample1", "sin(x^2+y^2/3-pi/sqrt((x^2+y^3/2)/32-x*y/48))^3*abs(x/3-2)/(2*(pi-e)*(x+y^2))^2",
     "sin(x^2+y^2/3-pi/sqrt((x^2+y^3/2)/32-x*y/48))^3*abs(x/3-2)/(2*(pi-e)*(x+y^2))^2", native_sample1, native_loop<native_sample1>},
    {"sample2", "cos(1/sqrt((x^2+y^2/3)/32-x*y/48))^2+(x^2/2+y+e)/(x+2/3*y+1)/pi",
     "cos(1/sqrt((x^2+y^2/3)/32-x*y/48))^2+(x^2/2+y+e)/(x+2/3*y+1)/pi", native_sample2, native_loop<native_sample2>},
    {"sample3", "sin(x^2+y^2)^2-3/4", "sin(x^2+y^2)^2-3/4", native_sample3, native_loop<native_sample3>},
    {"sample4", "lnabs(x^2+y^2)*3/4", "ln(abs(x^2+y^2))*3/4", native_sample4, native_loop<native_sample4>},
    {"poly", "(5.5+x)+(2*x-2/3*y)*(x/3+y/4)+(y+7.7)", "(5.5+x)+(2*x-2/3*y)*(x/3+y/4)+(y+7.7)", native_poly, native_loop<native_poly>},
    {"x+y", "x+y", "x+y", native_sum, native_loop<native_sum>},
};

// Prepared by the workbench's stages.
std::unique_ptr<engine::ParseNode> prepared(const char* text) {
  char line[engine::LINE_BUFFER_SIZE] = {};
  std::strncpy(line, text, sizeof line - 1);
  prompt::PreparedExpression expression;
  if (prompt::prepare_expression(line, {true, engine::Variant::Workbench}, expression) != prompt::Preparation::Ready) return nullptr;
  return std::move(expression.root);
}

// The line's tree with its compiled form; empty, and the benchmark skipped, when the line
// does not prepare or the form is not available on this machine.
struct Compiled {
  std::unique_ptr<engine::ParseNode> root;
  std::unique_ptr<engine::CompiledTree> form;
};

Compiled compiled_line(benchmark::State& state, const Sample& sample,
                       engine::CompiledKind kind = engine::CompiledKind::Machine) {
  Compiled line{prepared(sample.line), nullptr};
  if (!line.root) {
    state.SkipWithError("the line does not prepare");
    return line;
  }
  line.form = engine::compile_tree(line.root.get(), kind);
  if (line.form->kind() != kind) {
    state.SkipWithError("this form is not available here");
    line.form.reset();
  }
  return line;
}

void BM_native(benchmark::State& state, const Sample& sample) {
  double x = X;
  double y = Y;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    double result = sample.native(x, y);
    benchmark::DoNotOptimize(result);
  }
}

void BM_tree(benchmark::State& state, const Sample& sample) {
  std::unique_ptr<engine::ParseNode> root = prepared(sample.line);
  if (!root) return state.SkipWithError("the line does not prepare");
  double result = 0.0;
  for (auto _ : state) {
    engine::evaluate_tree(root.get(), X, Y, result);
    benchmark::DoNotOptimize(result);
  }
}

void run_compiled(benchmark::State& state, const Sample& sample, engine::CompiledKind kind) {
  const Compiled line = compiled_line(state, sample, kind);
  if (!line.form) return;
  const engine::CompiledTree* compiled = line.form.get();
  double x = X;
  double y = Y;
  double result = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    compiled->evaluate(x, y, result);
    benchmark::DoNotOptimize(result);
  }
}

void BM_compiled(benchmark::State& state, const Sample& sample) {
  run_compiled(state, sample, engine::CompiledKind::Machine);
}

void BM_fallback(benchmark::State& state, const Sample& sample) {
  run_compiled(state, sample, engine::CompiledKind::Program);
}

#ifdef HAVE_MUPARSER
void BM_muparser(benchmark::State& state, const Sample& sample) {
  double x = X;
  double y = Y;
  try {
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("y", &y);
    parser.DefineConst("pi", PI);
    parser.DefineConst("e", E);
    parser.SetExpr(sample.muparser);
    const double expected = sample.native(X, Y);
    if (std::fabs(parser.Eval() - expected) > 1e-12 * std::fabs(expected))
      return state.SkipWithError("muparser computes another value");
    for (auto _ : state) {
      double result = parser.Eval();
      benchmark::DoNotOptimize(result);
    }
  } catch (const mu::Parser::exception_type& failure) {
    state.SkipWithError(failure.GetMsg().c_str());
  }
}
#endif

// The timed run's loop, chunks included, against the same count of native evaluations in
// one loop; an item is one evaluation.
constexpr std::uint32_t TIMED_COUNT = 1u << 20;

void BM_timed_native(benchmark::State& state, const Sample& sample) {
  for (auto _ : state) {
    double result = sample.native_loop(X, Y, TIMED_COUNT);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * (TIMED_COUNT - 1));
}

void BM_timed_run(benchmark::State& state, const Sample& sample) {
  const Compiled line = compiled_line(state, sample);
  if (!line.form) return;
  double result = 0.0;
  for (auto _ : state) {
    workbench::run_repetitions(*line.form, X, Y, TIMED_COUNT, result, nullptr);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * (TIMED_COUNT - 1));
}

// Every point of the plotter's finest grid over [-2, 2]^2, each once.
constexpr int GRID_STEPS = 320;

void BM_grid320(benchmark::State& state, const Sample& sample) {
  const Compiled line = compiled_line(state, sample);
  if (!line.form) return;
  const engine::CompiledTree* compiled = line.form.get();
  const double step = 4.0 / GRID_STEPS;
  for (auto _ : state) {
    double z = 0.0;
    for (int i = 0; i <= GRID_STEPS; ++i)
      for (int j = 0; j <= GRID_STEPS; ++j) compiled->evaluate(-2.0 + j * step, -2.0 + i * step, z);
    benchmark::DoNotOptimize(z);
  }
  state.SetItemsProcessed(state.iterations() * (GRID_STEPS + 1) * (GRID_STEPS + 1));
}

// The timed run's loop as the workbench runs it, in chunks with the progress figure looking
// at the clock after each (it shows nothing this quickly), against one plain loop.
constexpr std::uint32_t RUN_COUNT = 4 * workbench::RUN_CHUNK + 1;

// The timed run's loop as it would be without chunks: the same code with one chunk.
void plain_run(const engine::CompiledTree& compiled, double& result) {
  workbench::ProgressFigure progress;
  workbench::run_repetitions(compiled, X, Y, RUN_COUNT, result, &progress, RUN_COUNT);
}

// Both loops in turns, and the fastest run of each kept, so that the load of a shared
// machine falls on both alike; the counter is the chunked loop's extra time in percent.
void BM_chunking(benchmark::State& state, const Sample& sample) {
  const Compiled line = compiled_line(state, sample);
  if (!line.form) return;
  const engine::CompiledTree* compiled = line.form.get();
  using Clock = std::chrono::steady_clock;
  Clock::duration plain = Clock::duration::max(), chunked = Clock::duration::max();
  double result = 0.0;
  // Each loop goes first every other time.
  auto timed = [&](bool chunks) {
    const Clock::time_point start = Clock::now();
    if (chunks) {
      workbench::ProgressFigure progress;
      workbench::run_repetitions(*compiled, X, Y, RUN_COUNT, result, &progress);
    } else {
      plain_run(*compiled, result);
    }
    return Clock::now() - start;
  };
  bool chunks_first = false;
  for (auto _ : state) {
    chunks_first = !chunks_first;
    const Clock::duration first = timed(chunks_first);
    const Clock::duration second = timed(!chunks_first);
    chunked = std::min(chunked, chunks_first ? first : second);
    plain = std::min(plain, chunks_first ? second : first);
    benchmark::DoNotOptimize(result);
  }
  state.counters["overhead_%"] = 100.0 * (static_cast<double>(chunked.count()) / plain.count() - 1.0);
}

// What a run pays once per chunk: the progress figure's look at the clock.
void BM_between_chunks(benchmark::State& state) {
  workbench::ProgressFigure progress;
  for (auto _ : state) progress.between_chunks(1, RUN_COUNT);
}
BENCHMARK(BM_between_chunks);

// Grouped by line, so that each line's ratios stand together.
bool register_all() {
  using Benchmark = void (*)(benchmark::State&, const Sample&);
  const std::pair<const char*, Benchmark> ways[] = {
      {"BM_native", BM_native},     {"BM_compiled", BM_compiled}, {"BM_fallback", BM_fallback},
      {"BM_tree", BM_tree},
#ifdef HAVE_MUPARSER
      {"BM_muparser", BM_muparser},
#endif
      {"BM_grid320", BM_grid320},   {"BM_timed_native", BM_timed_native},
      {"BM_timed_run", BM_timed_run}, {"BM_chunking", BM_chunking},
  };
  for (const Sample& sample : SAMPLES)
    for (const auto& [name, run] : ways) {
      const std::string full = std::string(name) + "/" + sample.name;
      benchmark::RegisterBenchmark(full.c_str(), run, sample);
    }
  return true;
}

const bool registered = register_all();

}  // namespace
