// Where the window's centred texts start, read back from the page.
#include <gtest/gtest.h>

#include <string>

#include "plotter/scene/picture_overlays.h"
#include "render_fixture.h"

namespace plotter::testing {
namespace {

class CenteredText : public WindowTest {};

// A text that is one horizontal piece and blanks: the piece marks the text's first cell.
TEST_F(CenteredText, StartsAtTheHalfOfTheSpareColumnsOrAtTheLeftEdge) {
  const int columns = view.textColumns;  // 100 at 800 x 600
  const struct {
    int length;
    int x;
  } cases[] = {{10, (89 / 2 + 1) * 8}, {columns - 1, 8}, {columns, 0}, {columns + 2, 0}, {columns + 41, 0}};
  const int y = 100, row = y + 7;
  for (const auto& c : cases) {
    clear_page(settings, view);
    const std::string text = "`" + std::string(static_cast<std::size_t>(c.length - 1), ' ');
    draw_centered_text(view, text.c_str(), static_cast<std::int16_t>(y), COLOR_WHITE);
    EXPECT_EQ(gfx_read_pixel(c.x, row), COLOR_WHITE) << "length " << c.length;
    EXPECT_EQ(gfx_read_pixel(c.x + 7, row), COLOR_WHITE) << "length " << c.length;
    if (c.x > 0) {
      EXPECT_NE(gfx_read_pixel(c.x - 1, row), COLOR_WHITE) << "length " << c.length;
    }
    EXPECT_NE(gfx_read_pixel(c.x + 8, row), COLOR_WHITE) << "length " << c.length;
  }
}

}  // namespace
}  // namespace plotter::testing
