// Formulas set on the character grid, compared row by row with their piece codes:
// ` bar, _ vertical, " and ! radical top and foot, { | } ~ ends of tall brackets.
#include <gtest/gtest.h>

#include "typeset_fixture.h"

namespace typeset_test {
namespace {

using namespace typeset;
using engine::Variant;

enum class In { Both, Workbench, Plotter };

struct GridCase {
  const char* input;
  In variants;
  int width, height, baseline;
  const char* grid;  // rows joined by line breaks
};

class Layout : public VariantTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(Layout, SetsTheFormulaOnTheGrid) {
  const GridCase& c = GetParam();
  for (Variant variant : {Variant::Workbench, Variant::Plotter}) {
    if (c.variants == In::Workbench && variant != Variant::Workbench) continue;
    if (c.variants == In::Plotter && variant != Variant::Plotter) continue;
    use(variant);
    auto set = typeset_line(c.input, Steps::Plain);
    const OutputNode* root = set->tree.get();
    EXPECT_EQ(root->width, c.width) << c.input;
    EXPECT_EQ(root->height, c.height) << c.input;
    EXPECT_EQ(root->baseline, c.baseline) << c.input;
    EXPECT_EQ(set->box.width, c.width);
    EXPECT_EQ(set->box.height, c.height);
    EXPECT_EQ(grid_of(set->box), c.grid) << c.input;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, Layout,
    ::testing::Values(
        GridCase{"x+1", In::Both, 5, 1, 0, "X + 1"},
        GridCase{"x/2", In::Both, 3, 3, 1, " X \n```\n 2 "},
        GridCase{"1/(x+1)", In::Both, 7, 3, 1, "   1   \n```````\n X + 1 "},
        GridCase{"1/(1/x)", In::Both, 7, 5, 1, "   1   \n```````\n   1   \n  ```  \n   X   "},
        GridCase{"x^2", In::Both, 2, 2, 1, " 2\nX "},
        GridCase{"sqrt(x)", In::Both, 2, 2, 1, "\"`\n!X"},
        GridCase{"sqrt(x/2)", In::Both, 4, 4, 2, "\"```\n_ X \n_```\n! 2 "},
        GridCase{"abs(x)", In::Both, 3, 1, 0, "_X_"},
        GridCase{"abs(x/2)", In::Both, 5, 3, 1, "_ X _\n_```_\n_ 2 _"},
        GridCase{"(x+1)*2", In::Both, 9, 1, 0, "(X + 1)?2"},
        GridCase{"sin(x)", In::Both, 6, 1, 0, "SIN(X)"},
        GridCase{"(x/2)^2", In::Both, 6, 4, 2, "     2\n{ X | \n_```_ \n} 2 ~ "},
        // Operands of a sum and a product aligned on their baselines.
        GridCase{"x/2+y^3", In::Both, 8, 3, 1, " X     3\n``` + Y \n 2      "},
        GridCase{"x^2*y/3", In::Both, 6, 4, 2, "  2   \n X ?Y \n``````\n   3  "},
        GridCase{"sin(x)^2", In::Workbench, 7, 2, 1, "      2\nSIN(X) "},
        GridCase{"sin(x)^2", In::Plotter, 7, 2, 1, "   2   \nSIN (X)"},
        // A tall argument: the exponent stays on the row above the main line.
        GridCase{"sin(x/2)^2", In::Plotter, 9, 3, 1, "   2{ X |\nSIN _```_\n    } 2 ~"},
        GridCase{"ln(x)^(y/2)", In::Plotter, 8, 4, 3, "   Y    \n  ```   \n   2    \nLN   (X)"}));

TEST(OutputBoxRelease, LeavesAnEmptyBoxAndMayBeRepeated) {
  auto set = typeset_line("x/2", Steps::Plain);
  free_output_box(set->box);
  EXPECT_TRUE(set->box.rows.empty());
  EXPECT_EQ(set->box.width, 0);
  EXPECT_EQ(set->box.height, 0);
  free_output_box(set->box);
  EXPECT_TRUE(set->box.rows.empty());
}

}  // namespace
}  // namespace typeset_test
