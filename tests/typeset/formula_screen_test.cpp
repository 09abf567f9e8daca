// The formula screen and panel, drawn with no display and read back pixel by pixel, and
// the selection walked with scripted cursor keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gfx/gfx.h"
#include "platform/base/dos_colors.h"
#include "tests/tools/console_testing.h"
#include "typeset_fixture.h"

namespace typeset_test {
namespace {

using namespace typeset;

constexpr int HIGHLIGHT = platform::DOS_BLUE, BLACK = 16, WHITE = platform::DOS_WHITE, STIPPLE = 143;

class FormulaScreen : public VariantTest {
 protected:
  void SetUp() override {
    VariantTest::SetUp();
    setenv("GFX_DISPLAY", "none", 1);
    ASSERT_EQ(enter_formula_screen(), 0);
  }
  void TearDown() override {
    leave_formula_screen();
    VariantTest::TearDown();
  }
};

// Keys as letters: U D L R the arrows, P Page Up, Q a capital Q; the script ends with q.
std::string dos_keys(const std::string& moves) {
  std::string keys;
  for (char move : moves) {
    switch (move) {
      case 'U': keys += std::string("\0H", 2); break;
      case 'D': keys += std::string("\0P", 2); break;
      case 'L': keys += std::string("\0K", 2); break;
      case 'R': keys += std::string("\0M", 2); break;
      case 'P': keys += std::string("\0I", 2); break;
      case 'Q': keys += 'Q'; break;
    }
  }
  return keys + "q";
}

struct WalkCase {
  const char* input;
  const char* moves;
  const char* selected;  // the selection written back
};

class Selection : public FormulaScreen, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Selection, FollowsTheCursorKeys) {
  const WalkCase& c = GetParam();
  auto set = typeset_line(c.input, Steps::Stripped);
  draw_formula_screen(set->box, set->tree.get(), FORMULA_BOX_COLUMN, FORMULA_BOX_ROW);
  platform::console_open_scripted(dos_keys(c.moves));
  const OutputNode* selection = select_subexpression(set->box, set->tree.get()).selection;
  std::string text;
  build_back(selection, text);
  EXPECT_EQ(text, c.selected) << c.input << " after " << c.moves;
  EXPECT_EQ(platform::console_remaining_keys(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Walks, Selection,
    ::testing::Values(
        // A sum is one chain of terms; Up then Down comes back to the same term.
        WalkCase{"x+y+2", "", "x+y+2"}, WalkCase{"x+y+2", "D", "x"},
        WalkCase{"x+y+2", "DR", "y"}, WalkCase{"x+y+2", "DRR", "2"},
        WalkCase{"x+y+2", "DRRR", "2"}, WalkCase{"x+y+2", "DRRRL", "y"},
        WalkCase{"x+y+2", "DRRRLU", "x+y+2"}, WalkCase{"x+y+2", "DRRRLUD", "y"},
        WalkCase{"x-y+2", "DRRLL", "x"},
        WalkCase{"(x+y)/2", "D", "x+y"}, WalkCase{"(x+y)/2", "DR", "2"},
        WalkCase{"(x+y)/2", "DRL", "x+y"}, WalkCase{"(x+y)/2", "DRLD", "x"},
        WalkCase{"(x+y)*2", "D", "x+y"}, WalkCase{"(x+y)*2", "DR", "2"},
        // A sum in parentheses on the right is a chain of its own.
        WalkCase{"x+(y+2)", "DR", "y+2"}, WalkCase{"x+(y+2)", "DRDR", "2"},
        WalkCase{"x+(y+2)", "DRDRR", "2"}, WalkCase{"x+(y+2)", "DRDRRU", "y+2"},
        WalkCase{"x+(y+2)", "DRDRRUU", "x+(y+2)"},
        WalkCase{"x*y*2", "DRR", "2"}, WalkCase{"x*y*2", "DRRRLUD", "y"},
        WalkCase{"x*y+2", "D", "x*y"}, WalkCase{"x*y+2", "DD", "x"},
        WalkCase{"x*y+2", "DDRUR", "2"},
        WalkCase{"sin(x)", "D", "x"}, WalkCase{"sin(x)", "DLR", "x"},
        WalkCase{"sin(x)", "DU", "sin(x)"},
        WalkCase{"x^2", "D", "x"}, WalkCase{"x^2", "DR", "2"}, WalkCase{"x^2", "DRL", "x"},
        // Nowhere to go: the selection stays; other keys are ignored or only redraw.
        WalkCase{"x", "DU", "x"}, WalkCase{"sqrt(x)", "DD", "x"},
        WalkCase{"x+1", "U", "x+1"}, WalkCase{"x+1", "DQPQ", "x"}));

// A click's cell gives the innermost part there, and the marks on the way down are as Down
// leaves them, so Up goes to the part around it and Down comes back. The clicks follow one
// another on one formula, as a user's would, so the marks of the earlier ones are in the way.
TEST_F(VariantTest, ACellSelectsTheInnermostPartAndMarksTheWayDown) {
  auto set = typeset_line("x+y/(2*x)+sqrt(y)^3", Steps::Stripped);
  //               3
  //       Y     ┌─
  // X + ───── + ⎷Y
  //      2·X
  ASSERT_EQ(set->box.rows[1].substr(0, 7), "      Y");
  ASSERT_EQ(set->box.rows[2].substr(0, 4), "X + ");
  const std::string whole = "x+y/(2*x)+sqrt(y)^3";
  const struct {
    int column, row;
    const char* selected;  // "" for none
    const char* up;
  } cases[] = {
      {6, 1, "y", "y/(2*x)"},                // a leaf
      {14, 0, "3", "sqrt(y)^3"},             // a power's exponent
      {6, 2, "y/(2*x)", whole.c_str()},      // a fraction's bar
      {6, 3, "2*x", "y/(2*x)"},              // an operator's glyph
      {5, 3, "2", "2*x"},
      {0, 2, "x", whole.c_str()},
      {2, 2, whole.c_str(), whole.c_str()},  // a link inside the sum gives the sum
      {13, 2, "y", "sqrt(y)"},
      {15, 2, "", ""},                       // outside every box
      {0, 4, "", ""},
      {-1, 2, "", ""},
  };
  OutputNode* root = set->tree.get();
  for (const auto& c : cases) {
    OutputNode* node = select_cell(root, c.column, c.row);
    std::string selected, up, again;
    if (node) {
      build_back(node, selected);
      OutputNode* above = move_up(node);
      build_back(above, up);
      build_back(above == node ? node : move_down(above), again);
    }
    EXPECT_EQ(selected, c.selected) << c.column << "," << c.row;
    EXPECT_EQ(up, c.up) << c.column << "," << c.row;
    EXPECT_EQ(again, selected) << "Up then Down from " << c.selected;
  }
}

// Every highlighted pixel lies in the rectangle, whose corners are highlighted.
void expect_highlight_exactly(int left, int top, int right, int bottom) {
  for (int y = 0; y < gfx_screen_height(); ++y) {
    for (int x = 0; x < gfx_screen_width(); ++x) {
      if (gfx_read_pixel(x, y) != HIGHLIGHT) continue;
      ASSERT_TRUE(x >= left && x <= right && y >= top && y <= bottom) << x << "," << y;
    }
  }
  EXPECT_EQ(gfx_read_pixel(left, top), HIGHLIGHT);
  EXPECT_EQ(gfx_read_pixel(right, top), HIGHLIGHT);
  EXPECT_EQ(gfx_read_pixel(left, bottom), HIGHLIGHT);
  EXPECT_EQ(gfx_read_pixel(right, bottom), HIGHLIGHT);
}

TEST_F(FormulaScreen, OnEntryTheHighlightCoversTheWholeFormula) {
  auto set = typeset_line("x/2+1", Steps::Stripped);  // 7 columns, 3 rows
  draw_formula_screen(set->box, set->tree.get(), FORMULA_BOX_COLUMN, FORMULA_BOX_ROW);
  expect_highlight_exactly(5 * 8, 16, (5 + 7) * 8 + 1, (1 + 3) * 16);
  EXPECT_EQ(gfx_read_pixel(5 * 8 - 1, 16), BLACK);
  int white = 0;
  for (int y = 16; y < 64; ++y)
    for (int x = 40; x < 98; ++x) white += gfx_read_pixel(x, y) == WHITE;
  EXPECT_GT(white, 20);
}

TEST_F(FormulaScreen, TheHighlightFollowsTheSelectionInsideParentheses) {
  auto set = typeset_line("(x+1)*2", Steps::Stripped);
  clear_formula_screen();
  draw_formula_screen(set->box, set->tree->left.get(), FORMULA_BOX_COLUMN, FORMULA_BOX_ROW);
  expect_highlight_exactly((5 + 1) * 8, 16, (5 + 1 + 5) * 8 + 1, 2 * 16);
}

// A box of horizontal pieces: each visible cell leaves a white line at mid-height.
OutputBox box_of_bars(int width, int height) {
  OutputBox box;
  box.width = static_cast<std::int16_t>(width);
  box.height = static_cast<std::int16_t>(height);
  box.rows.assign(static_cast<std::size_t>(height), std::string(width, PIECE_HORIZONTAL));
  return box;
}

TEST_F(FormulaScreen, ALargeBoxIsCutAtTheRightAndAtTheBottom) {
  OutputBox box = box_of_bars(120, 40);
  OutputNode whole;
  whole.width = 120;
  whole.height = 40;
  draw_formula_screen(box, &whole, FORMULA_BOX_COLUMN, FORMULA_BOX_ROW);
  // 94 columns and 31 rows are visible.
  expect_highlight_exactly(40, 16, (5 + 94) * 8 + 1, (1 + 31) * 16);
  const int last_bar_pixel = 40 + 1 + 94 * 8 - 1;
  EXPECT_EQ(gfx_read_pixel(last_bar_pixel, 16 + 7), WHITE);
  EXPECT_NE(gfx_read_pixel(last_bar_pixel + 1, 16 + 7), WHITE);
  EXPECT_EQ(gfx_read_pixel(100, 31 * 16 + 7), WHITE);
  EXPECT_NE(gfx_read_pixel(100, 32 * 16 + 7), WHITE);
}

// A selection that lies wholly in the cut-off part of a large box leaves no highlight:
// neither a stripe at the right edge nor one above the help line.
TEST_F(FormulaScreen, ASelectionBeyondTheVisiblePartDrawsNoHighlight) {
  OutputBox box = box_of_bars(120, 40);
  const struct {
    int col, row;
  } outside[] = {{94, 0}, {110, 2}, {0, 31}, {3, 36}, {100, 35}};
  for (const auto& at : outside) {
    clear_formula_screen();
    OutputNode part;
    part.box_col = static_cast<std::int16_t>(at.col);
    part.box_row = static_cast<std::int16_t>(at.row);
    part.width = 3;
    part.height = 2;
    draw_formula_screen(box, &part, FORMULA_BOX_COLUMN, FORMULA_BOX_ROW);
    int highlighted = 0;
    for (int y = 0; y < gfx_screen_height(); ++y)
      for (int x = 0; x < gfx_screen_width(); ++x) highlighted += gfx_read_pixel(x, y) == HIGHLIGHT;
    EXPECT_EQ(highlighted, 0) << "selection at box cell " << at.col << "," << at.row;
  }
}

TEST_F(FormulaScreen, ThePanelIsNarrowedAtTheRightEdge) {
  ASSERT_EQ(gfx_init_mode(GFX_MODE_640), 0);  // 80 text columns, 30 rows
  std::int16_t width = 20, height = 3;
  draw_stipple_panel(70, 5, width, height);
  EXPECT_EQ(width, 9);
  EXPECT_EQ(height, 3);
  // A checkerboard from (560, 80) to column 635 and row 129.
  EXPECT_EQ(gfx_read_pixel(560, 80), STIPPLE);
  EXPECT_EQ(gfx_read_pixel(561, 81), STIPPLE);
  EXPECT_NE(gfx_read_pixel(561, 80), STIPPLE);
  EXPECT_EQ(gfx_read_pixel(634, 128), STIPPLE);
  EXPECT_EQ(gfx_read_pixel(635, 129), STIPPLE);
  EXPECT_NE(gfx_read_pixel(636, 128), STIPPLE);
  EXPECT_NE(gfx_read_pixel(634, 130), STIPPLE);
  EXPECT_NE(gfx_read_pixel(559, 80), STIPPLE);

  std::int16_t tall = 40;
  std::int16_t narrow = 2;
  draw_stipple_panel(1, 20, narrow, tall);
  EXPECT_EQ(tall, 9);  // rows up to the text row count minus one
  EXPECT_EQ(narrow, 2);
}

TEST_F(FormulaScreen, ThePanelShowsTheBoxTextCutToThePanel) {
  ASSERT_EQ(gfx_init_mode(GFX_MODE_640), 0);
  OutputBox box = box_of_bars(20, 2);
  draw_formula_panel(box, 70, 5);
  const int y = 5 * 16 + 7;
  EXPECT_EQ(gfx_read_pixel(70 * 8 + 1, y), WHITE);
  EXPECT_EQ(gfx_read_pixel(70 * 8 + 1 + 9 * 8 - 1, y), WHITE);
  EXPECT_NE(gfx_read_pixel(70 * 8 + 1 + 9 * 8, y), WHITE);
  EXPECT_EQ(gfx_read_pixel(600, y + 16), WHITE);
}

}  // namespace
}  // namespace typeset_test
