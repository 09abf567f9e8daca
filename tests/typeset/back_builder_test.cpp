// The Back Builder: written texts for the tricky shapes, and a property over random
// expressions: the written text, parsed and simplified again, has the same value.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/evaluator.h"
#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "engine/parse_node.h"
#include "engine/simplify_syntax.h"
#include "engine/token_kind.h"
#include "engine/variant.h"
#include "typeset_fixture.h"

namespace typeset_test {
namespace {

using namespace typeset;
using namespace engine;

std::string written(const OutputNode* node) {
  std::string text;
  build_back(node, text);
  return text;
}

struct WrittenCase {
  const char* input;
  const char* written;
  bool smart;
};

class BackBuilder : public VariantTest, public ::testing::WithParamInterface<WrittenCase> {};

TEST_P(BackBuilder, WritesTheSimplifiedTreeBack) {
  use(Variant::Workbench, GetParam().smart);
  auto set = typeset_line(GetParam().input, Steps::Stripped);
  EXPECT_EQ(written(set->tree.get()), GetParam().written) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackBuilder,
    ::testing::Values(
        WrittenCase{"sinx", "sin(x)", false}, WrittenCase{"lnabs(x)", "ln(abs(x))", false},
        WrittenCase{"x+(y+2)", "x+(y+2)", false}, WrittenCase{"(x+y)+2", "x+y+2", false},
        WrittenCase{"x/2/3", "x/(2*3)", false}, WrittenCase{"x*(y/2)", "x*(y/2)", false},
        WrittenCase{"(x/y)*2", "x/y*2", false}, WrittenCase{"x/(y-2)*(x+1)", "x/(y-2)*(x+1)", false},
        WrittenCase{"(-x)^2", "(-x)^2", false}, WrittenCase{"x^(-2)", "x^(-2)", false},
        WrittenCase{"x^2^3", "x^(2*3)", false}, WrittenCase{"(x*y)^(x+y)", "(x*y)^(x+y)", false},
        WrittenCase{"x-(-y)", "x--y", false}, WrittenCase{"x+-y", "x+-y", false},
        WrittenCase{"-(x+y)", "-(x+y)", false}, WrittenCase{"2.5", "2+1/2", true},
        WrittenCase{"2.5", "2.5", false}, WrittenCase{"1,000x", "1000*x", false},
        WrittenCase{"2pi", "2*pi", false}, WrittenCase{"e^x", "e^x", false},
        WrittenCase{"x*(-y)", "-x*y", false},
        // A sign keeps the parentheses of a power that leads its operand: -x^2 is (-x)^2.
        WrittenCase{"-(x^2)", "-(x^2)", false}, WrittenCase{"-(x^2*y)", "-(x^2*y)", false},
        WrittenCase{"-(e^3.5/pi)", "-(e^3.5/pi)", false}, WrittenCase{"-x*y^2", "-x*y^2", false},
        WrittenCase{"sqrt(x)+ceil(y)-floor(sign(x))", "sqrt(x)+ceil(y)-floor(sign(x))", false}));

TEST_F(VariantTest, WritesASelectedSubtreeAndAppendsToTheText) {
  auto set = typeset_line("(x+1)*sin(y)", Steps::Stripped);
  EXPECT_EQ(written(set->tree->left.get()), "x+1");
  std::string text = "keep:";
  build_back(set->tree->right.get(), text);
  EXPECT_EQ(text, "keep:sin(y)");
  EXPECT_EQ(written(nullptr), "");
}

TEST(LineLength, TellsATextThatCannotBeEditedAgain) {
  EXPECT_TRUE(fits_in_line(std::string(engine::LONGEST_LINE, 'x')));
  EXPECT_FALSE(fits_in_line(std::string(engine::LONGEST_LINE + 1, 'x')));
}

// Random lines of the language: every operator, sign and function, literals of every form,
// implicit multiplication and optional parentheses.
class LineMaker {
 public:
  explicit LineMaker(unsigned seed) : random_(seed) {}

  std::string line() { return expression(4); }

 private:
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  std::string literal() {
    static const char* const literals[] = {"2",   "3",     "0.5",  "1.25", "7.",  ".75",
                                           "10",  "1,000", "2e-1", "3e2",  "0.1", "4.5e1"};
    return literals[pick(12)];
  }

  std::string leaf() {
    switch (pick(6)) {
      case 0: return "x";
      case 1: return "y";
      case 2: return "pi";
      case 3: return "e";
      default: return literal();
    }
  }

  std::string operand(int depth) {
    std::string text = expression(depth);
    return pick(3) == 0 ? text : "(" + text + ")";
  }

  std::string expression(int depth) {
    if (depth <= 0) return leaf();
    static const char* const functions[] = {"abs", "acos", "asin", "atan",  "cosh",  "cos",
                                            "exp", "ln",   "log",  "sinh",  "sin",   "sqrt",
                                            "tanh", "tan", "ceil", "floor", "sign"};
    static const char* const operators[] = {"+", "-", "*", "/", "^"};
    switch (pick(6)) {
      case 0: return leaf();
      case 1: return std::string(pick(2) ? "-" : "+") + operand(depth - 1);
      case 2: return functions[pick(17)] + ("(" + expression(depth - 1) + ")");
      case 3: return literal() + (pick(2) ? "x" : "(" + expression(depth - 1) + ")");
      default:
        return operand(depth - 1) + operators[pick(5)] + operand(depth - 1);
    }
  }

  std::mt19937 random_;
};

// No value and a value that is not a number both mean the point has none: the division
// rules of Simplify Syntax can turn a divisor that is not a number into such a factor.
bool same_value(bool computed_a, double a, bool computed_b, double b) {
  const bool none_a = !computed_a || std::isnan(a);
  const bool none_b = !computed_b || std::isnan(b);
  if (none_a || none_b) return none_a == none_b;
  return std::fabs(a - b) <= 1e-7 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool near_integer(double v) { return std::fabs(v - std::round(v)) < 1e-9; }

// Points where the two texts may rightly differ are not compared:
// - regrouping a product (x*(y*z) comes back as x*y*z) changes the last bit of a value,
//   which a huge intermediate value (the argument of a sine), a negative base of a power
//   (whose exponent is then an integer or not) or a step function at its step turns into
//   any result;
// - the division rules of Simplify Syntax preserve the value only where no divisor is 0,
//   and the written text can be simplified further than the original was.
bool comparable_at_point(const ParseNode* node, double x, double y) {
  if (!node) return true;
  double value = 0, operand = 0, divisor = 0;
  if (evaluate_tree(node, x, y, value) && std::fabs(value) > 1e4) return false;
  const bool has_operand = node->left && evaluate_tree(node->left.get(), x, y, operand);
  switch (node->kind) {
    case KIND_POW:
      if (has_operand && operand < 0) return false;
      break;
    case KIND_CEIL:
    case KIND_FLOOR:
    case KIND_SIGN:
      if (has_operand && near_integer(operand)) return false;
      break;
    case KIND_DIV:
      if (evaluate_tree(node->right.get(), x, y, divisor) && divisor == 0) return false;
      break;
  }
  return comparable_at_point(node->left.get(), x, y) && comparable_at_point(node->right.get(), x, y);
}

TEST_F(VariantTest, WrittenTextReparsesToTheSameValue) {
  LineMaker maker(20240601);
  std::mt19937 points(7);
  std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    use(Variant::Workbench, round % 2 == 1);
    const std::string line = maker.line();
    if (line.size() > 200) continue;
    auto original = typeset_line(line, Steps::Stripped);
    if (!original->tree) continue;
    const std::string text = written(original->tree.get());
    if (!fits_in_line(text)) continue;
    auto again = parse_line(text);
    ASSERT_TRUE(again) << line << " written as " << text;
    simplify_syntax(again);
    for (int point = 0; point < 3; ++point) {
      const double x = coordinate(points);
      const double y = coordinate(points);
      if (!comparable_at_point(original->parse.get(), x, y) || !comparable_at_point(again.get(), x, y))
        continue;
      ++compared;
      double a = 0, b = 0;
      const bool has_a = evaluate_tree(original->parse.get(), x, y, a) != 0;
      const bool has_b = evaluate_tree(again.get(), x, y, b) != 0;
      EXPECT_TRUE(same_value(has_a, a, has_b, b))
          << line << " written as " << text << " at x=" << x << " y=" << y
          << ": " << (has_a ? std::to_string(a) : "none") << " vs "
          << (has_b ? std::to_string(b) : "none");
    }
    free_parse_tree(again);
  }
  EXPECT_GT(compared, 3000);
}

}  // namespace
}  // namespace typeset_test
