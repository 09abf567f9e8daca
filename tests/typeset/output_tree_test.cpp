// Where the Output Tree gets parentheses, what stripping them leaves, and who owns the texts.
#include <gtest/gtest.h>

#include <functional>

#include "engine/parse_node.h"
#include "engine/token_kind.h"
#include "engine/variant.h"
#include "typeset_fixture.h"

namespace typeset_test {
namespace {

using namespace typeset;
using namespace engine;

// Checks the Output Tree through its life: built from the parse tree, stripped of its groups after
// rendering, and released. The table of parentheses is judged by the rendered grid alone, in both
// program variants, while the stripping and text tests walk the nodes themselves. A set from
// typeset_line owns its parse tree, Output Tree and box, so raw node pointers taken from it are
// good only while that set lives.
struct ShownCase {
  const char* input;
  const char* shown;  // the rendered grid, rows joined by line breaks
};

class Parentheses : public VariantTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(Parentheses, AreInsertedWhereTheLayoutNeedsThem) {
  for (Variant variant : {Variant::Workbench, Variant::Plotter}) {
    use(variant);
    auto set = typeset_line(GetParam().input, Steps::Plain);
    EXPECT_EQ(grid_of(set->box), GetParam().shown) << GetParam().input;
  }
}

// The typed group in (x-y)-2 goes because subtraction already runs from the left, but x-(y-2)
// keeps its own, since X - Y - 2 would be another value. Groups filling a radical, the bars or a
// fraction's side are dropped too. In (x^y)^2 the tall brackets stay: 1 + 2 + 1 columns and the
// exponent make 5.
INSTANTIATE_TEST_SUITE_P(
    Table, Parentheses,
    ::testing::Values(
        ShownCase{"x-(y-2)", "X - (Y - 2)"}, ShownCase{"(x-y)-2", "X - Y - 2"},
        ShownCase{"x+(y-2)", "X + (Y - 2)"}, ShownCase{"(x+y)*2", "(X + Y)?2"},
        ShownCase{"x*(y+2)", "X?(Y + 2)"}, ShownCase{"x*(y*2)", "X?Y?2"},
        ShownCase{"x*(-y)", "X?(-Y)"}, ShownCase{"x*(+y)", "X?(+Y)"},
        ShownCase{"-(x*y)", "-X?Y"}, ShownCase{"-(x+y)", "-(X + Y)"},
        ShownCase{"(x+y)^2", "       2\n(X + Y) "}, ShownCase{"(-x)^2", "    2\n(-X) "},
        ShownCase{"(x*y)^2", "     2\n(X?Y) "}, ShownCase{"(x^y)^2", "    2\n{ Y| \n}X ~ "},
        ShownCase{"2^(x+y)", " X + Y\n2     "},
        ShownCase{"sin(x)", "SIN(X)"}, ShownCase{"sinx", "SIN(X)"}, ShownCase{"ln(2)", "LN(2)"},
        ShownCase{"exp(x+1)", "EXP(X + 1)"}, ShownCase{"sign(-x)", "SIGN(-X)"},
        ShownCase{"sqrt(x+y)", "\"`````\n!X + Y"}, ShownCase{"abs(x+y)", "_X + Y_"},
        ShownCase{"x/(y+1)", "   X   \n```````\n Y + 1 "}));

// typeset_line strips after rendering, so the grid still shows the brackets while the sum hangs
// directly under the product.
TEST_F(VariantTest, StrippingKeepsTheLayoutAndLinksEveryParent) {
  auto set = typeset_line("(x+y)*2", Steps::Stripped);
  const OutputNode* root = set->tree.get();
  ASSERT_EQ(root->kind, KIND_MUL);
  EXPECT_EQ(root->parent, nullptr);
  const OutputNode* sum = root->left.get();
  ASSERT_EQ(sum->kind, KIND_ADD);
  EXPECT_EQ(sum->parent, root);
  // The sum keeps its own box, inside the parentheses the Output Box still shows.
  EXPECT_EQ(sum->box_col, 1);
  EXPECT_EQ(sum->width, 5);
  // Fixed before the group went: 5 columns for the sum, 2 for its brackets, 1 for the sign and 1
  // for the 2.
  EXPECT_EQ(root->width, 9);
  EXPECT_EQ(grid_of(set->box), "(X + Y)?2");

  // Compares the parent link of each child with the node that owns it; a link still pointing at a
  // removed group would dangle.
  std::function<void(const OutputNode*)> check = [&](const OutputNode* node) {
    EXPECT_NE(node->kind, KIND_GROUP);
    for (const OutputNode* child : {node->left.get(), node->right.get()}) {
      if (!child) continue;
      EXPECT_EQ(child->parent, node);
      check(child);
    }
  };
  auto nested = typeset_line("sin(x*(y-2))^2-ln((x+1)/(y-1))*(-x)", Steps::Stripped);
  check(nested->tree.get());
}

TEST_F(VariantTest, BuildingTakesTheTextsOverFromTheParserTree) {
  auto set = typeset_line("x+2.5*pi", Steps::Plain);
  std::function<void(const ParseNode*)> all_empty = [&](const ParseNode* node) {
    if (!node) return;
    EXPECT_TRUE(node->text.empty()) << "kind " << node->kind;
    all_empty(node->left.get());
    all_empty(node->right.get());
  };
  // Building leaves the parse nodes in place with empty texts, so names and numbers must be read
  // from the Output Tree from then on.
  all_empty(set->parse.get());
  const OutputNode* root = set->tree.get();
  EXPECT_EQ(root->text, "+");
  EXPECT_EQ(root->left->text, "X");
  EXPECT_EQ(root->right->left->text, "2.5");
  EXPECT_EQ(root->right->right->text, "$");
  EXPECT_EQ(build_output_tree(nullptr), nullptr);
}

TEST(OutputTreeRelease, FreesADeepTreeAndEmptiesTheLink) {
  auto root = std::make_unique<OutputNode>();
  OutputNode* tip = root.get();
  // The left links form the chain, and nodes 0, 3, 6 and so on also get a right leaf, so both
  // links must be released. Plain unique_ptr destruction would nest a call per level.
  for (int i = 0; i < 500000; ++i) {  // far deeper than any stack would allow recursively
    tip->kind = KIND_MINUS;
    tip->left = std::make_unique<OutputNode>();
    tip->right = i % 3 == 0 ? std::make_unique<OutputNode>() : nullptr;
    tip = tip->left.get();
  }
  free_output_tree(root);
  EXPECT_EQ(root, nullptr);
  free_output_tree(root);  // an empty link is left alone
  EXPECT_EQ(root, nullptr);
}

}  // namespace
}  // namespace typeset_test
