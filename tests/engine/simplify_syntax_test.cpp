/*
 * Parses short lines, lets simplify_syntax rewrite the tree in place, and compares the printed
 * shape with the expected one. The fixture's helper runs a table of cases for one variant and also
 * recomputes the has_variable flag of each node, since rewrites build and move nodes. Further
 * tests pin the return value, the text of new nodes, a value that changes, and folding afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/evaluator.h"
#include "engine/engine_error.h"
#include "engine/parse_node.h"
#include "engine/simplify_syntax.h"
#include "engine/token_kind.h"
#include "engine/variant.h"
#include "engine_test_support.h"
#include "tests/tools/prepared_tree.h"

using engine_test::parse;
using engine_test::shape;

namespace {

// has_variable is 1 exactly where the subtree holds x or y.
bool holds_variable(const engine::ParseNode* node) {
  if (!node) return false;
  return node->kind == engine::KIND_X || node->kind == engine::KIND_Y || holds_variable(node->left.get()) ||
         holds_variable(node->right.get());
}

// Derives the expected flag from the leaves at each node, so a stale flag deep in a rewritten tree
// is caught, not just one at the root.
bool flags_consistent(const engine::ParseNode* node) {
  if (!node) return true;
  return node->has_variable == (holds_variable(node) ? 1 : 0) && flags_consistent(node->left.get()) &&
         flags_consistent(node->right.get());
}

struct SimplifyCase {
  const char* line;
  const char* shape;
};

class SimplifyTest : public ::testing::Test {
 protected:
  static constexpr engine::ParseOptions EXACT{false, engine::Variant::Workbench};

  static void expect_rewrites(engine::Variant program, const SimplifyCase* begin, const SimplifyCase* end) {
    for (const SimplifyCase* c = begin; c != end; ++c) {
      // Each case needs its own parse because the rewrite consumes the tree; decimals are read
      // exactly so literals stay single nodes.
      engine_test::Parsed p = parse(c->line, {false, program});
      ASSERT_EQ(p.ok, 1) << c->line;
      engine::simplify_syntax(p.root, program);
      EXPECT_EQ(shape(p.root.get()), c->shape) << c->line;
      EXPECT_TRUE(flags_consistent(p.root.get())) << c->line;
    }
  }
};

TEST_F(SimplifyTest, WorkbenchMergesDivisionsMovesSignsAndPowers) {
  // Powers and divisions group from the left: x^2^3 is (x^2)^3, hence x^(2*3), and x/2/3 is
  // (x/2)/3, hence x/(2*3). Two minus signs cancel, while a single one moves above the product or
  // quotient. A sign under a subtraction stays put, as in x-(-y).
  const SimplifyCase cases[] = {
      {"x/2/3", "(x/(2*3))"},
      {"x/(y/2)", "((x*2)/y)"},
      {"x/y/2/3", "(x/((y*2)*3))"},
      {"(x/y)/(2/3)", "(x/(y*(2/3)))"},
      {"(-x)*(-y)", "(x*y)"},
      {"(-x)/(-y)", "(x/y)"},
      {"-x*y", "-((x*y))"},
      {"x*(-y)", "-((x*y))"},
      {"x/(-y)", "-((x/y))"},
      {"-x/y/2", "-(((x/y)/2))"},
      {"+x*y", "(x*y)"},
      {"x*+y", "(x*y)"},
      {"(-x)*(+y)", "-((x*+(y)))"},
      {"(-(+x))*(-y)", "(x*y)"},
      {"x^2^3", "(x^(2*3))"},
      {"x^y^2^3", "(x^((y*2)*3))"},
      {"2^(x^2^3)", "(2^(x^(2*3)))"},
      {"(x^y)^(-2)", "(x^-((y*2)))"},
      {"x-(-y)", "(x--(y))"},
      {"sin(-x*y)+1", "(sin(-((x*y)))+1)"},
      {"(x/y)*2", "((x/y)*2)"},
      {"x*2/3", "((x*2)/3)"},
  };
  expect_rewrites(engine::Variant::Workbench, std::begin(cases), std::end(cases));
}

TEST_F(SimplifyTest, PlotterRewritesPowersOnly) {
  // Divisions and signs keep their parsed shape here, but powers still merge at depth, inside an
  // exponent or below a product.
  const SimplifyCase cases[] = {
      {"x/2/3", "((x/2)/3)"},
      {"x/(y/2)", "(x/(y/2))"},
      {"-x*y", "(-(x)*y)"},
      {"+x*y", "(+(x)*y)"},
      {"x^2^3", "(x^(2*3))"},
      {"2^(x^2^3)", "(2^(x^(2*3)))"},
      {"(x*y^2^3)/2", "((x*(y^(2*3)))/2)"},
  };
  expect_rewrites(engine::Variant::Plotter, std::begin(cases), std::end(cases));
}

TEST_F(SimplifyTest, ReturnsTheKindItStartedWithAndMayReplaceTheRoot) {
  engine_test::Parsed p = parse("-x*y", EXACT);
  const engine::ParseNode* product = p.root.get();
  // The result is the root's kind before the rewrite, a product, although a minus now sits on top.
  // The old product node is reused as its child, so the raw pointer taken earlier still compares
  // equal.
  EXPECT_EQ(engine::simplify_syntax(p.root, engine::Variant::Workbench), engine::KIND_MUL);
  EXPECT_EQ(p.root->kind, engine::KIND_MINUS);
  EXPECT_EQ(p.root->left.get(), product);
  EXPECT_EQ(p.root->has_variable, 1);

  std::unique_ptr<engine::ParseNode> empty;
  EXPECT_EQ(engine::simplify_syntax(empty, engine::Variant::Workbench), 0);
}

TEST_F(SimplifyTest, ProductsMadeFromOtherNodesAreShownAsProducts) {
  engine_test::Parsed p = parse("x/2/3", EXACT);
  engine::simplify_syntax(p.root, engine::Variant::Workbench);
  // The right child is the new 2*3 node; with two constant operands its flag must be 0.
  EXPECT_EQ(p.root->right->text, "?");
  EXPECT_EQ(p.root->right->has_variable, 0);
}

TEST_F(SimplifyTest, PowerRuleChangesTheValueOfANegativeBase) {
  // As written this is ((-2)^2)^0.5 = 4^0.5 = 2, but the merged exponent 2*0.5 = 1 gives (-2)^1 =
  // -2.
  engine_test::Parsed p = parse("(-2)^2^0.5", EXACT);
  engine::simplify_syntax(p.root, engine::Variant::Workbench);
  EXPECT_EQ(shape(p.root.get()), "(-(2)^(2*0.5))");
  double result = 0.0;
  ASSERT_EQ(engine::evaluate_tree(p.root.get(), 0.0, 0.0, result), 1);
  EXPECT_EQ(result, -2.0);
}

TEST_F(SimplifyTest, RewrittenConstantPartsStillFold) {
  const std::unique_ptr<engine::ParseNode> root = test_tools::prepared_tree("x^2^3/4/5", EXACT);
  ASSERT_NE(root, nullptr);
  // The merged 2*3 and 4*5 hold no variable, so they fold to 6 and 20 while x stays symbolic.
  EXPECT_EQ(shape(root.get()), "((x^[6])/[20])");
}

}  // namespace
