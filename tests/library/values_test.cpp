// Values through the library against calcolith --eval, the program's own evaluation path:
// the same bits where it prints a value, no value where it prints none.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "library/calcolith.h"
#include "tests/tools/program_runs.h"
#include "tests/tools/scratch_folder.h"

namespace {

struct Line {
  const char* text;
  bool smart_decimal = false;
};

const Line LINES[] = {
    {"sin(x^2+y^2/3-pi/sqrt((x^2+y^3/2)/32-x*y/48))^3*abs(x/3-2)/(2*(pi-e)*(x+y^2))^2"},
    {"cos(1/sqrt((x^2+y^2/3)/32-x*y/48))^2+(x^2/2+y+e)/(x+2/3*y+1)/pi"},
    {"log(abs(x^2+y^2))*3/4"},
    {"2x y"},           // implicit multiplication
    {"x^(1/2)"},        // no value below 0
    {"1/(x-y)"},        // no value where x = y
    {"sqrt(x)+ln(y)"},  // no value outside the domains
    {"x^y"},
    {"tan(x)*atan(y)"},
    {"-x^2"},
    {"(x+y)^3-x/y"},
    {"(5.5+x)+(2*x-2/3*y)*(x/3+y/4)+(y+7.7)"},
    {"x*3.14159265358979"},        // read exactly,
    {"x*3.14159265358979", true},  // or as the workbench's handler reads it
};

struct Point {
  double x, y;
};
const Point POINTS[] = {{1.5, 0.5}, {-2, 2}, {0, 0}, {3, 3}, {-0.25, 1e-300}, {1e300, -7}};

using test_tools::round_trip_text;

TEST(LibraryValues, AreWhatTheProgramPrints) {
  const test_tools::ScratchFolder folder("library-values");
  for (const auto& [line, smart_decimal] : LINES) {
    calcolith_error error;
    calcolith_expr* f = calcolith_compile_options(line, smart_decimal ? CALCOLITH_SMART_DECIMAL : 0, &error);
    ASSERT_NE(f, nullptr) << line << ": " << error.message;
    EXPECT_EQ(error.code, 0);
    for (const Point& p : POINTS) {
      std::vector<std::string> arguments{"--eval", line, "--x", round_trip_text(p.x), "--y", round_trip_text(p.y)};
      if (smart_decimal) arguments.push_back("--smart-decimal");
      const test_tools::ProgramRun run =
          test_tools::run_program({TEST_BINARY_DIR "/bin/calcolith", arguments, "", folder.path()});
      double value = 0.0;
      const int valued = calcolith_eval(f, p.x, p.y, &value);
      SCOPED_TRACE(std::string(line) + " at " + round_trip_text(p.x) + ", " + round_trip_text(p.y));
      ASSERT_EQ(valued, run.status == 0 ? 1 : 0) << run.err;
      if (!valued) continue;
      const double printed = std::strtod(run.out.c_str(), nullptr);
      EXPECT_EQ(std::memcmp(&printed, &value, sizeof value), 0) << run.out << " against " << round_trip_text(value);
      double out = 0.0;
      calcolith_eval_array(f, &p.x, &p.y, &out, 1);
      EXPECT_EQ(std::memcmp(&out, &value, sizeof value), 0);
    }
    calcolith_free(f);
  }
}

TEST(LibraryValues, NoValueIsNanInArraysAndLeavesTheValueAlone) {
  calcolith_expr* f = calcolith_compile("1/x", nullptr);
  const double x[] = {-1, 0, 2};
  const double y[] = {0, 0, 0};
  double out[3];
  calcolith_eval_array(f, x, y, out, 3);
  EXPECT_EQ(out[0], -1.0);
  EXPECT_TRUE(std::isnan(out[1]));
  EXPECT_EQ(out[2], 0.5);
  double value = 42.0;
  EXPECT_EQ(calcolith_eval(f, 0, 0, &value), 0);
  EXPECT_EQ(value, 42.0);
  calcolith_free(f);
}

// A grid as strides: x along the row, y one value for each row, every third cell written.
TEST(LibraryValues, StridesAndScalars) {
  calcolith_expr* f = calcolith_compile("x-10*y", nullptr);
  const double x[] = {1, 2, 3, 4};
  const double y = 5;
  double out[12] = {};
  calcolith_eval_strided(f, x, 1, &y, 0, out, 3, 4, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out[3 * i], x[i] - 50) << i;
    EXPECT_EQ(out[3 * i + 1], 0.0);
  }
  double in_place[] = {1, 2, 3};
  calcolith_eval_strided(f, in_place, 1, &y, 0, in_place, 1, 3, 0);
  EXPECT_EQ(in_place[2], -47.0);
  calcolith_free(f);
}

std::vector<double> spread(std::size_t n, double from, double step) {
  std::vector<double> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = from + step * static_cast<double>(i);
  return v;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// One handle, eight threads at once, each with points and arrays of its own and a thread
// count of its own for them, and compiling lines of its own: every answer as one thread
// alone gives it.
TEST(LibraryValues, EightThreadsOnOneHandle) {
  calcolith_expr* f = calcolith_compile("sin(x^2+y^2)^2-3/4+1/(x-y)", nullptr);
  const std::size_t n = 50000;
  const std::vector<double> x = spread(n, -2, 4.0 / n), y = spread(n, 2, -4.0 / n);
  std::vector<double> expected(n);
  calcolith_eval_strided(f, x.data(), 1, y.data(), 1, expected.data(), 1, n, 1);
  std::vector<std::vector<double>> results(8, std::vector<double>(n));
  std::vector<int> mismatches(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        calcolith_eval_strided(f, x.data(), 1, y.data(), 1, results[t].data(), 1, n, t % 4);
        mismatches[t] += !same_bits(results[t], expected);
      }
      for (std::size_t i = t; i < n; i += 97) {
        double value = std::nan("");
        calcolith_eval(f, x[i], y[i], &value);
        mismatches[t] += std::memcmp(&value, &expected[i], sizeof value) != 0;
      }
      for (int round = 0; round < 50; ++round) {  // and compiles of their own meanwhile
        calcolith_expr* own = calcolith_compile(("x*" + std::to_string(t) + "+y").c_str(), nullptr);
        double value = 0.0;
        mismatches[t] += !own || !calcolith_eval(own, 2, round, &value) || value != 2.0 * t + round;
        calcolith_free(own);
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
  calcolith_free(f);
}

}  // namespace
