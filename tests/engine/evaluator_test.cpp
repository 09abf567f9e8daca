/*
 * Parses short lines and checks what engine::evaluate_tree answers over their trees. The tree walk
 * reports in two ways: a return of 1 or 0, and a result passed by reference. The value tests go
 * through value_at, which merges both into one double. The tests of refusals and of the empty tree
 * call evaluate_tree directly with 42 already in the result, so a stray write shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/evaluator.h"
#include "engine/engine_error.h"
#include "engine_test_support.h"

using engine_test::parse;

namespace {

class EvaluatorTest : public ::testing::Test {
 protected:
  static constexpr engine::ParseOptions EXACT{false, engine::Variant::Workbench};

  // The value of a line at (x, y), or NaN standing for "no value".
  static double value_at(const char* line, double x, double y = 0.0) {
    engine_test::Parsed p = parse(line, EXACT);
    EXPECT_EQ(p.ok, 1) << line;
    double result = 0.0;
    if (!engine::evaluate_tree(p.root.get(), x, y, result)) return std::numeric_limits<double>::quiet_NaN();
    return result;
  }
};

TEST_F(EvaluatorTest, ComputesByKind) {
  const struct {
    const char* line;
    double x, y, value;
  } cases[] = {
      {"-2^2", 0, 0, 4},          {"2^3^2", 0, 0, 64},         {"1-2-3", 0, 0, -4},
      {"8/4/2", 0, 0, 1},         {"x*y+x/y", 3, 2, 7.5},      {"+x", -1.5, 0, -1.5},
      {"sign(-0.5)", 0, 0, -1},   {"sign(0)", 0, 0, 0},        {"sign(7)", 0, 0, 1},
      {"sign(x)", -0.0, 0, 0},    {"abs(x)", -3, 0, 3},        {"ceil(x)", 1.2, 0, 2},
      {"floor(x)", -1.2, 0, -2},  {"ceil(x)", -1.5, 0, -1},    {"ln(e)", 0, 0, std::log(2.718281828)},
      {"log(x)", 1000, 0, std::log10(1000.0)},                 {"sqrt(x)", 2, 0, std::sqrt(2.0)},
      {"acos(x)+asin(x)", 1, 0, std::acos(1.0) + std::asin(1.0)},
      {"x", 0.25, 0, 0.25},
      {"y", 0, -7, -7},
  };
  // EXPECT_EQ on doubles is exact, and NaN equals nothing, so a refused evaluation fails its case
  // as well. The first line gives 4 because the minus binds before the power: (-2)^2.
  for (const auto& c : cases) EXPECT_EQ(value_at(c.line, c.x, c.y), c.value) << c.line;
}

TEST_F(EvaluatorTest, ConstantsAreTheirTenDigitTexts) {
  // The ten-digit pi lies about 4e-10 above M_PI. For the same reason the table above expects
  // ln(e) to be std::log(2.718281828), not 1.
  EXPECT_EQ(value_at("pi", 0), 3.141592654);
  EXPECT_NE(value_at("pi", 0), M_PI);
  EXPECT_EQ(value_at("e", 0), 2.718281828);
}

// In 2+sin(1/x) the refusal starts two levels below the root and must still reach it; in
// ln(x)*(1/0) the left operand is fine and only the right one refuses.
TEST_F(EvaluatorTest, FailsOutsideTheDomainAndLeavesTheResult) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* line;
    double x;
  } cases[] = {
      {"1/x", 0},    {"1/x", -0.0}, {"1/x", nan},  {"ln(x)", 0},     {"ln(x)", -1},
      {"log(x)", -3}, {"sqrt(x)", -1}, {"acos(x)", 2}, {"asin(x)", -1.5}, {"acos(x)", nan},
      {"asin(x)", nan}, {"2+sin(1/x)", 0}, {"ln(x)*(1/0)", 1},
  };
  for (const auto& c : cases) {
    engine_test::Parsed p = parse(c.line, EXACT);
    ASSERT_EQ(p.ok, 1) << c.line;
    double result = 42.0;
    EXPECT_EQ(engine::evaluate_tree(p.root.get(), c.x, 0.0, result), 0) << c.line << " at " << c.x;
    EXPECT_EQ(result, 42.0) << c.line;
  }
}

TEST_F(EvaluatorTest, NotANumberPassesLogarithmsRootAndSign) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(value_at("ln(x)", nan)));
  EXPECT_TRUE(std::isnan(value_at("log(x)", nan)));
  EXPECT_TRUE(std::isnan(value_at("sqrt(x)", nan)));
  EXPECT_EQ(value_at("sign(x)", nan), 1.0);
}

// A return of 1 does not prove that the result was written: a null tree counts as success, so the
// caller's earlier value stands.
TEST_F(EvaluatorTest, EmptyLinkSucceedsWithoutStoring) {
  double result = 42.0;
  EXPECT_EQ(engine::evaluate_tree(nullptr, 0.0, 0.0, result), 1);
  EXPECT_EQ(result, 42.0);
}

}  // namespace
