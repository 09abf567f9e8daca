/*
 * Checks that engine::fold_constants replaces constant subtrees by single values without changing
 * what a tree evaluates to. Each line is parsed, stripped of its texts and folded; the tests then
 * compare the tree's shape, look into a folded node, or evaluate it. The last test generates
 * random lines and runs a folded and an unfolded tree of each side by side. A failed fold is
 * legitimate only where the expression has no value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/evaluator.h"
#include "engine/fold_constants.h"
#include "engine/engine_error.h"
#include "engine/parse_node.h"
#include "engine/token_kind.h"
#include "engine_test_support.h"

using engine_test::parse;
using engine_test::shape;

namespace {

class FoldTest : public ::testing::Test {
 protected:
  static constexpr engine::ParseOptions EXACT{false, engine::Variant::Workbench};

  // Parsed, its texts handed over as the Output Tree would take them, then folded.
  static engine_test::Parsed folded(const std::string& line, std::int16_t& ok) {
    engine_test::Parsed p = parse(line, EXACT);
    EXPECT_EQ(p.ok, 1) << line;
    // Once the texts are gone, shape writes each value node in brackets, folded or not: the lone 2
    // in 2*x*3 shows as [2] too.
    engine_test::hand_over_texts(p.root.get());
    ok = engine::fold_constants(p.root);
    return p;
  }
};

// A constant part may span several operations and still leaves one node: -(2*3) becomes [-6]. In
// x/0 the division has x beneath it, so it stays and only its operand is a constant.
TEST_F(FoldTest, EachLargestConstantSubtreeBecomesOneValue) {
  const struct {
    const char* line;
    const char* shape;
  } cases[] = {
      {"2+3*4", "[14]"},
      {"x+2*3", "(x+[6])"},
      {"x", "x"},
      {"pi", "[3.141592654]"},
      {"sin(x)+2^3", "(sin(x)+[8])"},
      {"x/0", "(x/[0])"},
      {"x^(1+1)", "(x^[2])"},
      {"-(2*3)*x", "([-6]*x)"},
      // the grouping decides: (2*x)*3 has no constant operation to fold
      {"2*x*3", "(([2]*x)*[3])"},
      {"ln(x)", "ln(x)"},
  };
  for (const auto& c : cases) {
    std::int16_t ok = 0;
    engine_test::Parsed p = folded(c.line, ok);
    EXPECT_EQ(ok, 1) << c.line;
    EXPECT_EQ(shape(p.root.get()), c.shape) << c.line;
  }
}

TEST_F(FoldTest, FoldedNodesKeepNoOperandsAndNoVariableFlag) {
  std::int16_t ok = 0;
  engine_test::Parsed p = folded("x+2*3", ok);
  const engine::ParseNode& value = *p.root->right;
  EXPECT_EQ(value.kind, engine::KIND_VALUE);
  EXPECT_EQ(value.has_variable, 0);
  EXPECT_EQ(value.left, nullptr);
  EXPECT_EQ(value.right, nullptr);
  EXPECT_TRUE(value.text.empty());
}

TEST_F(FoldTest, ConstantPartThatCannotBeComputedFails) {
  for (const char* line : {"ln(0)", "1/0", "sqrt(-1)", "acos(2)", "log(-3)", "x+1/0", "x*ln(0)", "sin(x)^asin(2)"}) {
    // Starts at 1, the opposite of the expected answer, so the 0 must have been written by the
    // fold.
    std::int16_t ok = 1;
    folded(line, ok);
    EXPECT_EQ(ok, 0) << line;
  }
}

// The zero by itself is a valid constant, so the fold succeeds; the refusal comes later, from
// evaluate_tree, whatever x is.
TEST_F(FoldTest, DivisionByConstantZeroFailsAtEveryPointInstead) {
  std::int16_t ok = 0;
  engine_test::Parsed p = folded("x/0", ok);
  ASSERT_EQ(ok, 1);
  for (double x : {-1.0, 0.0, 2.5}) {
    double result = 0.0;
    EXPECT_EQ(engine::evaluate_tree(p.root.get(), x, 0.0, result), 0) << x;
  }
}

// Random expressions over x and y: folding changes no value, bit for bit, and a fold
// that fails belongs to an expression without a value anywhere.
std::string random_expression(std::mt19937& random, int depth) {
  static const char* leaves[] = {"x", "y", "2", "0", "1.5", "pi", "e", "3"};
  static const char* binaries[] = {"+", "-", "*", "/", "^"};
  static const char* functions[] = {"-", "+", "abs", "acos", "asin", "atan", "cosh", "cos", "exp", "ln",
                                    "log", "sinh", "sin", "sqrt", "tanh", "tan", "ceil", "floor", "sign"};
  // Depth 0 forces a leaf, which ends the recursion. Starting from depth 4, the longest possible
  // line has 101 characters (3, 10, 23, 49, 101 per level), so the line buffer never cuts it.
  int pick = depth <= 0 ? 0 : static_cast<int>(random() % 3);
  if (pick == 0) return leaves[random() % std::size(leaves)];
  if (pick == 1) {
    return std::string(functions[random() % std::size(functions)]) + "(" + random_expression(random, depth - 1) + ")";
  }
  return "(" + random_expression(random, depth - 1) + binaries[random() % std::size(binaries)] +
         random_expression(random, depth - 1) + ")";
}

// Stricter than == for zeros, since 0.0 and -0.0 differ here, and laxer for NaN, since two NaNs
// with the same bits agree.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(FoldTest, FoldingNeverChangesAValue) {
  std::mt19937 random(20240601);
  std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
  for (int round = 0; round < 400; ++round) {
    std::string line = random_expression(random, 4);
    engine_test::Parsed plain = parse(line, EXACT);
    ASSERT_EQ(plain.ok, 1) << line;
    std::int16_t ok = 0;
    // Parses the line a second time, because folding alters the tree it is given and the plain one
    // must stay as the reference.
    engine_test::Parsed prepared = folded(line, ok);
    for (int point = 0; point < 5; ++point) {
      const double x = coordinate(random);
      const double y = coordinate(random);
      double expected = 0.0, actual = 0.0;
      std::int16_t has_value = engine::evaluate_tree(plain.root.get(), x, y, expected);
      // A failed fold claims that no point has a value, so the unfolded tree must refuse at each
      // of the five points tried.
      if (!ok) {
        EXPECT_EQ(has_value, 0) << line;
        continue;
      }
      EXPECT_EQ(engine::evaluate_tree(prepared.root.get(), x, y, actual), has_value) << line;
      if (has_value) {
        EXPECT_TRUE(same_bits(actual, expected)) << line << ": " << actual << " vs " << expected;
      }
    }
  }
}

}  // namespace
