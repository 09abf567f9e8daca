// The page's text placed on the cells of a terminal that shows the page in symbols, and the
// sequences that write it there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/raster/page_helpers.h"
#include "platform/raster/kit_text.h"
#include "platform/terminal/terminal_text.h"

namespace kit_test {
namespace {

using namespace platform;

// 800 x 600 on a picture of 80 x 30 cells: a terminal cell is 10 x 20 page pixels, a kit
// cell 8 x 16.
constexpr TextGrid GRID{80, 30, 100};

struct Place {
  int column, row;
  std::string text;
  friend bool operator==(const Place&, const Place&) = default;
  friend void PrintTo(const Place& p, std::ostream* os) { *os << p.column << "," << p.row << " " << p.text; }
};

std::vector<Place> places(const Kit& kit, const TextGrid& grid = GRID) {
  std::vector<Place> out;
  for (const PlacedText& t : place_text(kit, grid)) out.push_back({t.column, t.row, t.text});
  return out;
}

TEST(TerminalText, ARunStartsInTheCellOfItsFirstCellsMiddle) {
  Kit kit = kit_in_mode(0x103);
  kit_draw_text(kit, 41, 300, 15, "Use cursor keys");
  kit_draw_text(kit, 700, 100, 15, "past the picture");
  kit_draw_text(kit, 41, 592, 15, "bottom");  // its middle lies below the picture's last row
  EXPECT_EQ(places(kit), (std::vector<Place>{{70, 5, "past the picture"}, {4, 15, "Use cursor keys"}, {4, 29, "bottom"}}));
  // A narrower terminal cuts what passes its right edge.
  EXPECT_EQ(places(kit, {80, 30, 75})[0], (Place{70, 5, "past "}));
}

TEST(TerminalText, TheRowsOfABlockStayOneBelowTheOther) {
  Kit kit = kit_in_mode(0x103);
  // Kit rows of 16 pixels are 0.8 terminal rows: placed by their own middles, rows would meet.
  kit_attach_text_cells(kit, 40, 16, 15, "┌──\n│ 2\n⎷X\n", {});
  EXPECT_EQ(places(kit), (std::vector<Place>{{4, 1, "┌──"}, {4, 2, "│ 2"}, {4, 3, "⎷X"}}));
  // Rows below the picture are left out.
  EXPECT_EQ(places(kit, {80, 2, 100}).size(), 2u);
}

TEST(TerminalText, ALineNeverLandsOnALineDrawnAboveIt) {
  Kit kit = kit_in_mode(0x103);
  constexpr TextGrid SHORT{80, 20, 100};  // a terminal row is 30 page pixels
  kit_draw_text(kit, 0, 16, 15, "second");  // drawn first, lower on the page
  kit_draw_text(kit, 0, 0, 15, "first");
  kit_draw_text(kit, 400, 1, 15, "beside");  // the same line, other columns: stays
  kit_draw_text(kit, 0, 584, 15, "last");    // pushed below the last row: kept on it
  kit_draw_text(kit, 0, 568, 15, "above it");
  EXPECT_EQ(places(kit, SHORT),
            (std::vector<Place>{{0, 0, "first"}, {40, 0, "beside"}, {0, 1, "second"}, {0, 19, "above it"}, {0, 19, "last"}}));
}

TEST(TerminalText, TextIsWrittenOnTheColourItsBoxShows) {
  Kit kit = kit_in_mode(0x103);
  kit_set_color(kit, 1);
  kit_move_to(kit, 0, 0);
  kit_fill_rect_to(kit, 200, 40);
  kit_draw_text(kit, 10, 10, 15, "on blue");
  kit_attach_text_cells(kit, 0, 300, 15, "ab\n", {1, 0, 1, 1});
  const std::vector<PlacedText> texts = place_text(kit, GRID);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].background, 1);
  EXPECT_EQ(texts[1].background, 0);
  EXPECT_TRUE(texts[2].reverse);

  // The picture under the text loses the glyphs' pixels.
  std::vector<std::uint8_t> rgb(800 * 600 * 3, 9);
  cover_placed_text(texts, kit, rgb);
  EXPECT_EQ(rgb[3 * (12 * 800 + 20) + 2], 170);  // the blue of colour 1
  EXPECT_EQ(rgb[3 * (12 * 800 + 20)], 0);
  EXPECT_EQ(rgb[3 * (300 * 800 + 200)], 9);  // beyond every box

  struct ColorCase {
    TerminalColors colors;
    const char* written;
  };
  const ColorCase cases[] = {
      {TerminalColors::Indexed16, "\033[16;2H\033[0;97;40;7mb"},
      {TerminalColors::Indexed256, "\033[16;2H\033[0;38;5;231;48;5;16;7mb"},
      {TerminalColors::Direct, "\033[16;2H\033[0;38;2;255;255;255;48;2;0;0;0;7mb"},
  };
  for (const ColorCase& c : cases) {
    const std::string out = text_sequences(texts, GRID, kit.palette, c.colors, 0);
    EXPECT_NE(out.find(c.written), std::string::npos) << out;
    EXPECT_NE(out.find("\033[30;81H\033[K"), std::string::npos);  // right of the picture cleared
    EXPECT_EQ(out.substr(out.size() - 4), "\033[0m");
  }
}

// The cells right of and below the picture take the page's background, not the terminal's:
// the colour of most of the page's edge, whatever fills its middle.
TEST(TerminalText, AroundThePictureThePagesBackground) {
  Kit kit = kit_in_mode(0x103);
  kit_set_color(kit, 1);
  kit_move_to(kit, 0, 0);
  kit_fill_rect_to(kit, 799, 599);
  kit_set_color(kit, 15);
  kit_move_to(kit, 0, 50);
  kit_fill_rect_to(kit, 500, 599);  // most of the page, but less than half its edge
  ASSERT_EQ(page_background(kit), 1);
  const std::string out = text_sequences({}, GRID, kit.palette, TerminalColors::Direct, page_background(kit));
  const std::string blue = "\033[0;48;2;0;0;170m";
  ASSERT_EQ(out.rfind(blue, 0), 0u) << out;
  for (const std::string cleared : {"\033[1;81H\033[K", "\033[30;81H\033[K", "\033[31;1H\033[J"})
    EXPECT_NE(out.find(cleared), std::string::npos) << cleared;
  // A picture as wide as the terminal leaves only the rows below.
  const std::string wide = text_sequences({}, {100, 30, 100}, kit.palette, TerminalColors::Direct, 1);
  EXPECT_EQ(wide, blue + "\033[31;1H\033[J\033[0m");
}

}  // namespace
}  // namespace kit_test
