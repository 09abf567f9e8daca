// The text kept beside each page: what kit_draw_text and attached text cells leave, what
// overdrawing takes away, and that none of it changes a pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_helpers.h"
#include "platform/raster/kit_text.h"
#include "platform/raster/text_runs.h"

namespace kit_test {
namespace {

using namespace platform;

std::vector<std::string> texts_of(const Kit& kit) {
  std::vector<std::string> texts;
  for (const TextRun& run : kit.text_runs[kit.draw_page]) texts.push_back(run.text);
  return texts;
}

void fill(Kit& kit, int x0, int y0, int x1, int y1) {
  kit_move_to(kit, x0, y0);
  kit_fill_rect_to(kit, x1, y1);
}

TEST(TextRuns, DrawnTextIsKeptAsTheCharactersItsGlyphsShow) {
  Kit kit = kit_in_mode(0x103);
  kit_set_text_scale(kit, 1.5f, 1.5f);
  kit_draw_text(kit, 10, 20, 14, "Eye 030@ `_!\x80");
  ASSERT_EQ(kit.text_runs[0].size(), 1u);
  const TextRun& run = kit.text_runs[0][0];
  EXPECT_EQ(run.text, "Eye 030° ─│⎷#");
  EXPECT_EQ(run.color, 14);
  EXPECT_EQ(run.cell_width, 12);
  EXPECT_EQ(run.cell_height, 24);
  EXPECT_EQ((run_box(run).right), 10 + 13 * 12);
  kit_draw_text(kit, 0, 0, 15, "");
  EXPECT_EQ(kit.text_runs[0].size(), 1u);  // nothing drawn, nothing kept
  EXPECT_TRUE(kit.text_runs[1].empty());   // the other page has its own
}

TEST(TextRuns, LaterTextOverAnEarlierOneReplacesIt) {
  Kit kit = kit_in_mode(0x103);
  // A shadowed text: two shadows, then the text one pixel to the left.
  kit_draw_text(kit, 12, 100, 16, "Shadowed");
  kit_draw_text(kit, 12, 101, 16, "Shadowed");
  kit_draw_text(kit, 11, 100, 15, "Shadowed");
  kit_draw_text(kit, 11 + 8 * 8, 100, 15, "next");  // touching, not overlapping
  kit_draw_text(kit, 11, 116, 15, "below");
  EXPECT_EQ(texts_of(kit), (std::vector<std::string>{"Shadowed", "next", "below"}));
  EXPECT_EQ(kit.text_runs[0][0].color, 15);
}

TEST(TextRuns, AFillThatCoversARunTakesItAway) {
  Kit kit = kit_in_mode(0x101);
  kit_draw_text(kit, 100, 100, 15, "kept");        // box 100..131 x 100..115
  kit_draw_text(kit, 100, 200, 15, "covered");
  kit_draw_text(kit, 600, 300, 15, "runs off the edge");
  fill(kit, 100, 101, 131, 115);  // all but the top row of "kept"
  fill(kit, 90, 190, 200, 230);
  EXPECT_EQ(texts_of(kit), (std::vector<std::string>{"kept", "runs off the edge"}));
  fill(kit, 0, 0, 639, 479);
  EXPECT_TRUE(texts_of(kit).empty());

  kit_draw_text(kit, 0, 0, 15, "gone");
  kit_set_mode(kit, 0x101);
  EXPECT_TRUE(texts_of(kit).empty());
}

TEST(TextRuns, TextCellsAreRunsOfABlockWithTheReversedCellsApart) {
  Kit kit = kit_in_mode(0x103);
  kit_draw_text(kit, 41, 16, 15, "drawn under the block");
  const std::vector<std::uint8_t> before = kit.pages[0];
  kit_attach_text_cells(kit, 40, 16, 15, "a─b\n\nπ+1\n", {1, 0, 2, 3});
  EXPECT_EQ(kit.pages[0], before);  // no pixel changes

  struct Expected {
    int column, line;
    bool reverse;
    const char* text;
  };
  const Expected expected[] = {{0, 0, false, "a"}, {1, 0, true, "─b"}, {0, 2, false, "π"}, {1, 2, true, "+1"}};
  ASSERT_EQ(kit.text_runs[0].size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TextRun& run = kit.text_runs[0][i];
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(run.text, expected[i].text);
    EXPECT_EQ(run.column, expected[i].column);
    EXPECT_EQ(run.line, expected[i].line);
    EXPECT_EQ(run.reverse, expected[i].reverse);
    EXPECT_EQ(run.x, 40);
    EXPECT_EQ(run.y, 16);
  }
}

}  // namespace
}  // namespace kit_test
