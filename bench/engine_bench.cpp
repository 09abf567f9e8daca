// evaluate_tree on prepared trees beside the same formulas written as plain C++.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/engine.h"

namespace {

constexpr double PI = 3.141592654;
constexpr double E = 2.718281828;
constexpr double X = 1.5;
constexpr double Y = 0.5;

// The workbench's sample expressions, then two of our own.
constexpr const char* SAMPLE1 = "sin(x^2+y^2/3-pi/sqrt((x^2+y^3/2)/32-x*y/48))^3*abs(x/3-2)/(2*(pi-e)*(x+y^2))^2";
constexpr const char* SAMPLE2 = "cos(1/sqrt((x^2+y^2/3)/32-x*y/48))^2+(x^2/2+y+e)/(x+2/3*y+1)/pi";
constexpr const char* SAMPLE3 = "sin(x^2+y^2)^2-3/4";
constexpr const char* SAMPLE4 = "lnabs(x^2+y^2)*3/4";
constexpr const char* MIXED = "(5.5+x)+(2*x-2/3*y)*(x/3+y/4)+(y+7.7)";
constexpr const char* SUM = "x+y";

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

double native_mixed(double x, double y) {
  return (5.5 + x) + (2 * x - 2.0 / 3 * y) * (x / 3 + y / 4) + (y + 7.7);
}

double native_sum(double x, double y) { return x + y; }

// Parsed, simplified and folded as the workbench prepares a line.
std::unique_ptr<engine::ParseNode> prepared(const char* text) {
  engine::set_program_variant(engine::Variant::Workbench);
  char line[engine::LINE_BUFFER_SIZE] = {};
  std::strncpy(line, text, sizeof line - 1);
  std::unique_ptr<engine::ParseNode> root;
  char* fault = nullptr;
  if (!engine::parse_expression(root, line, fault)) return nullptr;
  engine::simplify_syntax(root);
  if (!engine::fold_constants(root)) return nullptr;
  return root;
}

void BM_evaluate(benchmark::State& state, const char* text) {
  std::unique_ptr<engine::ParseNode> root = prepared(text);
  if (!root) {
    state.SkipWithError("expression does not prepare");
    return;
  }
  engine::current_x = X;
  engine::current_y = Y;
  double result = 0.0;
  for (auto _ : state) {
    engine::evaluate_tree(root.get(), result);
    benchmark::DoNotOptimize(result);
  }
}

void BM_native(benchmark::State& state, double (*formula)(double, double)) {
  double x = X;
  double y = Y;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    double result = formula(x, y);
    benchmark::DoNotOptimize(result);
  }
}

BENCHMARK_CAPTURE(BM_evaluate, sample1, SAMPLE1);
BENCHMARK_CAPTURE(BM_native, sample1, native_sample1);
BENCHMARK_CAPTURE(BM_evaluate, sample2, SAMPLE2);
BENCHMARK_CAPTURE(BM_native, sample2, native_sample2);
BENCHMARK_CAPTURE(BM_evaluate, sample3, SAMPLE3);
BENCHMARK_CAPTURE(BM_native, sample3, native_sample3);
BENCHMARK_CAPTURE(BM_evaluate, sample4, SAMPLE4);
BENCHMARK_CAPTURE(BM_native, sample4, native_sample4);
BENCHMARK_CAPTURE(BM_evaluate, mixed, MIXED);
BENCHMARK_CAPTURE(BM_native, mixed, native_mixed);
BENCHMARK_CAPTURE(BM_evaluate, x_plus_y, SUM);
BENCHMARK_CAPTURE(BM_native, x_plus_y, native_sum);

}  // namespace
