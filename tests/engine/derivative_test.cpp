// The derivative: each rule as it is written back, and its value against a central
// difference of the function over random lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/derivative.h"
#include "engine/evaluator.h"
#include "engine/line_limits.h"
#include "engine/operations.h"
#include "engine/parse_node.h"
#include "engine/simplify_syntax.h"
#include "engine_test_support.h"
#include "typeset/back_builder.h"
#include "typeset/output_tree.h"

namespace {

using engine::KIND_X;
using engine::KIND_Y;
using engine::TokenKind;
using engine::Tree;

// The line parsed and simplified as the workbench does, with decimals as typed.
Tree simplified(const std::string& text) {
  engine_test::Parsed parsed = engine_test::parse(text, {false, engine::Variant::Workbench});
  if (!parsed.ok || parsed.fault != static_cast<long>(parsed.line.size())) return nullptr;
  engine::simplify_syntax(parsed.root, engine::Variant::Workbench);
  return std::move(parsed.root);
}

std::string written(Tree tree) {
  std::unique_ptr<typeset::OutputNode> output = typeset::build_output_tree(tree.get());
  std::string text;
  typeset::build_back(output.get(), text);
  return text;
}

std::string derivative_text(const std::string& line, TokenKind variable) {
  Tree tree = simplified(line);
  return tree ? written(engine::derive(*tree, variable)) : "(refused)";
}

struct RuleCase {
  const char* line;
  TokenKind variable;
  const char* derivative;
};

class DerivativeRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DerivativeRules, WrittenAsAPersonWould) {
  const RuleCase& rule = GetParam();
  EXPECT_EQ(derivative_text(rule.line, rule.variable), rule.derivative) << rule.line;
}

// Each function's row by the chain rule, the power forms, then the tidy rules.
INSTANTIATE_TEST_SUITE_P(
    Functions, DerivativeRules,
    ::testing::Values(RuleCase{"sin(x)", KIND_X, "cos(x)"}, RuleCase{"cos(x)", KIND_X, "-sin(x)"},
                      RuleCase{"tan(x)", KIND_X, "1/cos(x)^2"}, RuleCase{"asin(x)", KIND_X, "1/sqrt(1-x^2)"},
                      RuleCase{"acos(x)", KIND_X, "-1/sqrt(1-x^2)"}, RuleCase{"atan(x)", KIND_X, "1/(1+x^2)"},
                      RuleCase{"sinh(x)", KIND_X, "cosh(x)"}, RuleCase{"cosh(x)", KIND_X, "sinh(x)"},
                      RuleCase{"tanh(x)", KIND_X, "1/cosh(x)^2"}, RuleCase{"exp(x)", KIND_X, "exp(x)"},
                      RuleCase{"ln(x)", KIND_X, "1/x"}, RuleCase{"log(x)", KIND_X, "1/(x*ln(10))"},
                      RuleCase{"sqrt(x)", KIND_X, "1/(2*sqrt(x))"}, RuleCase{"abs(x)", KIND_X, "sign(x)"},
                      RuleCase{"ceil(x)", KIND_X, "0"}, RuleCase{"floor(x)", KIND_X, "0"},
                      RuleCase{"sign(x)", KIND_X, "0"},
                      // the operand's derivative multiplies, its number first
                      RuleCase{"sin(x^2)", KIND_X, "2*cos(x^2)*x"}, RuleCase{"ln(x^2)", KIND_X, "2*x/x^2"},
                      RuleCase{"sqrt(x^2+1)", KIND_X, "x/sqrt(x^2+1)"}, RuleCase{"abs(3*y)", KIND_Y, "3*sign(3*y)"},
                      RuleCase{"tan(2*x)", KIND_X, "2/cos(2*x)^2"}));

INSTANTIATE_TEST_SUITE_P(
    Powers, DerivativeRules,
    ::testing::Values(RuleCase{"x^2", KIND_X, "2*x"}, RuleCase{"x^3", KIND_X, "3*x^2"},
                      RuleCase{"(x+1)^3", KIND_X, "3*(x+1)^2"}, RuleCase{"x^y", KIND_X, "y*x^(y-1)"},
                      RuleCase{"x^0.5", KIND_X, "0.5/x^0.5"}, RuleCase{"x^(-1)", KIND_X, "-1/x^2"},
                      RuleCase{"2^x", KIND_X, "2^x*ln(2)"}, RuleCase{"y^x", KIND_X, "y^x*ln(y)"},
                      RuleCase{"e^x", KIND_X, "e^x"}, RuleCase{"e^(2*x)", KIND_X, "2*e^(2*x)"},
                      RuleCase{"x^x", KIND_X, "x^x*(ln(x)+1)"},
                      RuleCase{"sin(x)^y", KIND_Y, "sin(x)^y*ln(sin(x))"},
                      RuleCase{"x^sin(x)", KIND_X, "x^sin(x)*(cos(x)*ln(x)+sin(x)/x)"},
                      // a minus sign in front of a power is read back as the sign of its base
                      RuleCase{"e^(-x)", KIND_X, "-(e^(-x))"}));

INSTANTIATE_TEST_SUITE_P(
    Tidy, DerivativeRules,
    ::testing::Values(RuleCase{"x", KIND_X, "1"}, RuleCase{"x", KIND_Y, "0"}, RuleCase{"pi*e", KIND_X, "0"},
                      RuleCase{"x+y", KIND_X, "1"}, RuleCase{"y-x", KIND_X, "-1"}, RuleCase{"x*y", KIND_X, "y"},
                      RuleCase{"x*y", KIND_Y, "x"}, RuleCase{"x/1", KIND_X, "1"}, RuleCase{"x^1", KIND_X, "1"},
                      RuleCase{"x^0", KIND_X, "0"}, RuleCase{"-(-x)", KIND_X, "1"}, RuleCase{"x-x", KIND_X, "0"},
                      RuleCase{"+x", KIND_X, "1"}, RuleCase{"x^3*sin(y)", KIND_X, "3*x^2*sin(y)"},
                      RuleCase{"3*x^2+2*x+1", KIND_X, "6*x+2"}, RuleCase{"x^3/3", KIND_X, "x^2"},
                      RuleCase{"x*3*2", KIND_X, "6"}, RuleCase{"2*pi*x", KIND_X, "2*pi"},
                      RuleCase{"1/x", KIND_X, "-1/x^2"}, RuleCase{"y/x", KIND_X, "-y/x^2"},
                      RuleCase{"x/y", KIND_X, "1/y"}, RuleCase{"1-cos(x)", KIND_X, "sin(x)"},
                      RuleCase{"sin(x)*cos(x)", KIND_X, "cos(x)^2-sin(x)^2"},
                      RuleCase{"x*ln(x)-x", KIND_X, "ln(x)"}, RuleCase{"(x+1)/(x-1)", KIND_X, "(x-1-(x+1))/(x-1)^2"},
                      RuleCase{"1/3*x", KIND_X, "1/3"}, RuleCase{"x^2*y", KIND_Y, "x^2"}));

TEST(Derivative, LeavesItsTreeAsItWas) {
  Tree tree = simplified("sin(x)*x^2/y");
  const std::string before = engine_test::shape(tree.get());
  Tree derivative = engine::derive(*tree, KIND_X);
  EXPECT_EQ(engine_test::shape(tree.get()), before);
  EXPECT_EQ(written(engine::derive(*derivative, KIND_Y)), "-(cos(x)*x^2+2*sin(x)*x)/y^2");
}

}  // namespace

// Random lines of every function and operation over x and y, exponents small and often
// whole, so that most lines have values around the points tried.
class SmoothLines {
 public:
  explicit SmoothLines(unsigned seed) : random_(seed) {}

  std::string line(int depth) {
    if (depth <= 0) return leaf();
    switch (pick(7)) {
      case 0: return leaf();
      case 1: {
        static const char* const OPERATORS[] = {"+", "-", "*", "/"};
        return "(" + line(depth - 1) + OPERATORS[pick(4)] + line(depth - 1) + ")";
      }
      case 2: {
        static const char* const EXPONENTS[] = {"2", "3", "0.5", "(-1)", "y", "x"};
        return "(" + line(depth - 1) + ")^" + EXPONENTS[pick(6)];
      }
      case 3: return "-(" + line(depth - 1) + ")";
      default: return std::string(function_name()) + "(" + line(depth - 1) + ")";
    }
  }

 private:
  std::string leaf() {
    static const char* const LEAVES[] = {"x", "y", "x", "y", "pi", "e", "2", "0.5", "3"};
    return LEAVES[pick(9)];
  }

  // Any row of the table that is a function, a new row included.
  const char* function_name() {
    for (;;) {
      const engine::Operation& row = engine::OPERATIONS[pick(engine::KIND_COUNT)];
      if (row.syntax == engine::Syntax::Function) return row.source_name;
    }
  }

  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  std::mt19937 random_;
};

bool value_at(const engine::ParseNode& tree, double x, double y, double& value) {
  return engine::evaluate_tree(&tree, x, y, value) && std::isfinite(value);
}

// The central difference with step h along the variable, when the function has a value at
// both ends.
bool central_difference(const engine::ParseNode& tree, TokenKind variable, double x, double y, double h,
                        double& slope) {
  const double dx = variable == KIND_X ? h : 0.0, dy = variable == KIND_Y ? h : 0.0;
  double above = 0.0, below = 0.0;
  if (!value_at(tree, x + dx, y + dy, above) || !value_at(tree, x - dx, y - dy, below)) return false;
  slope = (above - below) / (2 * h);
  return true;
}

// Well conditioned: the function is of moderate size there and the differences with two
// steps agree closely, so no jump, pole or edge of its domain lies near.
bool well_conditioned_slope(const engine::ParseNode& tree, TokenKind variable, double x, double y,
                            double& slope) {
  constexpr double STEP = 1e-4;
  double value = 0.0, coarse = 0.0;
  if (!value_at(tree, x, y, value) || std::fabs(value) > 1e4) return false;
  if (!central_difference(tree, variable, x, y, STEP, slope) ||
      !central_difference(tree, variable, x, y, 2 * STEP, coarse))
    return false;
  return std::fabs(slope) < 1e4 && std::fabs(slope - coarse) <= 1e-5 * (1.0 + std::fabs(slope));
}

TEST(Derivative, AgreesWithACentralDifference) {
  SmoothLines lines(31);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> coordinate(-2.0, 2.0);
  int compared = 0, valueless = 0;
  for (int n = 0; n < 400; ++n) {
    const std::string line = lines.line(4);
    Tree tree = simplified(line);
    ASSERT_TRUE(tree) << line;
    for (const TokenKind variable : {KIND_X, KIND_Y}) {
      Tree derivative = engine::derive(*tree, variable);
      for (int point = 0; point < 8; ++point) {
        const double x = coordinate(random), y = coordinate(random);
        double slope = 0.0, value = 0.0;
        if (!well_conditioned_slope(*tree, variable, x, y, slope)) continue;
        ++compared;
        // c^u*ln(c) has none at c = 0, where 0^u has the slope 0: rare, and the rule as given.
        if (!value_at(*derivative, x, y, value)) {
          ++valueless;
          continue;
        }
        EXPECT_NEAR(value, slope, 1e-4 * (1.0 + std::fabs(slope)))
            << line << " at " << x << ", " << y << ": " << written(engine::derive(*tree, variable));
      }
    }
  }
  EXPECT_GT(compared, 2000);  // the lines are mostly smooth where they have a value
  EXPECT_LT(valueless, compared / 100);
}
