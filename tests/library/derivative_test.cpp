// Derivatives through the library against calcolith --derive: the same values, bit for bit,
// and no value where the program prints none (the function's own domain included), the
// same text, and refusals as NULL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "library/calcolith.h"
#include "tests/tools/program_runs.h"
#include "tests/tools/scratch_folder.h"

namespace {

struct Derived {
  const char* text;
  // One letter for each differentiation, so "xy" derives by x and then derives that result by y.
  const char* variables;  // taken in order
};

const Derived LINES[] = {
    {"x^3*sin(y)", "x"},
    {"ln(x)", "x"},       // 1/x, but no value where ln(x) has none
    {"sqrt(x)", "x"},     // none at 0 either
    {"x^2*y^3", "xy"},    // the mixed second derivative
    {"x^x", "x"},
    {"acos(x/2)*y", "yx"},
};

// XS and YS are paired by index, not crossed: five points, the first (-1, -1) and the last (3,
// -3). The -1 and 0 in XS lie outside the domain of ln(x) or on its edge.
const double XS[] = {-1, 0, 0.5, 1.5, 3};
const double YS[] = {-1, 0.5, 2, 0.5, -3};
constexpr std::size_t N = sizeof XS / sizeof XS[0];

using test_tools::round_trip_text;

// Each step frees the handle it derived from, so just one is alive at a time and the caller frees
// the one returned. A refused compile or derivation ends the loop and comes back as null.
calcolith_expr* derived_of(const Derived& line) {
  calcolith_expr* f = calcolith_compile(line.text, nullptr);
  for (const char* v = line.variables; f && *v; ++v) {
    calcolith_expr* next = calcolith_derive(f, *v);
    calcolith_free(f);
    f = next;
  }
  return f;
}

test_tools::ProgramRun derive_run(const Derived& line, std::vector<std::string> arguments,
                                  const test_tools::ScratchFolder& folder) {
  // Each pair is inserted at the front, so the options stand in reverse: "yx" gives --derive x
  // --derive y, followed by the caller's arguments. The vector is taken by value, which leaves the
  // caller's list unchanged.
  for (const char* v = line.variables; *v; ++v) arguments.insert(arguments.begin(), {"--derive", std::string(1, *v)});
  return test_tools::run_program({TEST_BINARY_DIR "/bin/calcolith", arguments, "", folder.path()});
}

TEST(LibraryDerivatives, AreWhatTheProgramPrints) {
  const test_tools::ScratchFolder folder("library-derivatives");
  for (const Derived& line : LINES) {
    SCOPED_TRACE(std::string(line.text) + " by " + line.variables);
    calcolith_expr* f = derived_of(line);
    ASSERT_NE(f, nullptr);
    const test_tools::ProgramRun text = derive_run(line, {"--text", line.text}, folder);
    EXPECT_EQ(std::string(calcolith_text(f)) + "\n", text.out);
    double array[N];
    calcolith_eval_strided(f, XS, 1, YS, 1, array, 1, N, 1);
    for (std::size_t i = 0; i < N; ++i) {
      SCOPED_TRACE("at " + round_trip_text(XS[i]) + ", " + round_trip_text(YS[i]));
      const test_tools::ProgramRun run =
          derive_run(line, {"--eval", line.text, "--x", round_trip_text(XS[i]), "--y", round_trip_text(YS[i])}, folder);
      double value = 0.0;
      const int valued = calcolith_eval(f, XS[i], YS[i], &value);
      // Exit status 0 is the program's sign that it printed a value, so it has to agree with
      // calcolith_eval returning 1.
      ASSERT_EQ(valued, run.status == 0 ? 1 : 0) << run.out << run.err;
      if (!valued) {
        // An array has no return value for each point, so NaN marks the places where the single
        // call returns 0.
        EXPECT_TRUE(std::isnan(array[i]));
        continue;
      }
      const double printed = std::strtod(run.out.c_str(), nullptr);
      // Comparing bytes is stricter than ==, which would accept 0.0 for -0.0.
      EXPECT_EQ(std::memcmp(&printed, &value, sizeof value), 0) << run.out << " against " << round_trip_text(value);
      EXPECT_EQ(std::memcmp(&array[i], &value, sizeof value), 0);
    }
    calcolith_free(f);
  }
}

// Many points on the threads, the function's domain holding each array point back.
TEST(LibraryDerivatives, ArraysOnThreadsKeepTheFunctionsDomain) {
  calcolith_expr* f = calcolith_compile("ln(x)", nullptr);
  calcolith_expr* d = calcolith_derive(f, 'x');
  const std::size_t n = 20000;
  std::vector<double> x(n), out(n);
  // The points run from -2 up to just below 2, and i = 10000 lands exactly on 0. At x = -2 the
  // formula 1/x alone would give -0.5, so a NaN there shows that the domain of ln(x) is still
  // applied.
  for (std::size_t i = 0; i < n; ++i) x[i] = -2.0 + 4.0 * static_cast<double>(i) / n;
  const double y = 0;
  // Stride 0 reads the single y again for each point.
  calcolith_eval_strided(d, x.data(), 1, &y, 0, out.data(), 1, n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] <= 0) {
      ASSERT_TRUE(std::isnan(out[i])) << x[i];
    } else {
      ASSERT_EQ(out[i], 1 / x[i]) << x[i];
    }
  }
  EXPECT_STREQ(calcolith_text(f), "ln(x)");  // the function's handle is as it was
  calcolith_free(d);
  calcolith_free(f);
}

// Variable names are case-sensitive, and a null handle is refused like a bad name. Refusals leave
// f valid, so it is still freed here.
TEST(LibraryDerivatives, RefusalsAreNull) {
  calcolith_expr* f = calcolith_compile("x*y", nullptr);
  EXPECT_EQ(calcolith_derive(f, 'z'), nullptr);
  EXPECT_EQ(calcolith_derive(f, 'X'), nullptr);
  EXPECT_EQ(calcolith_derive(f, '\0'), nullptr);
  EXPECT_EQ(calcolith_derive(nullptr, 'x'), nullptr);
  calcolith_free(f);
  calcolith_expr* power = calcolith_compile("(0-2)^x", nullptr);  // needs ln(-2)
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(calcolith_derive(power, 'x'), nullptr);
  calcolith_free(power);
}

}  // namespace
