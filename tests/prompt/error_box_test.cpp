/*
 * Checks the framed error message on a scripted console, by its cells, cursor and transcript. Each
 * show call reopens the console and draws one box from row 4, so the expected rows are fixed:
 * frame, message, frame, with the cursor left below.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine_error.h"
#include "engine/variant.h"
#include "platform/console/console.h"
#include "tests/tools/console_testing.h"
#include "platform/console/cp437.h"
#include "prompt/error_box.h"

namespace prompt {
namespace {

using engine::Variant;

// Two corners and 78 bars fill the 80 columns exactly.
const std::string TOP = std::string("\xC9") + std::string(78, '\xCD') + "\xBB";
const std::string BOTTOM = std::string("\xC8") + std::string(78, '\xCD') + "\xBC";

// For "Syntax Error." with 33 spaces before it, 78 - 33 - 13 leaves 32 behind. before plus the
// text must not exceed 78, since the unsigned subtraction would wrap to a huge count.
std::string middle(int before, const std::string& text) {
  return std::string("\xBA") + std::string(before, ' ') + text + std::string(78 - before - text.size(), ' ') + "\xBA";
}

struct ErrorBox : ::testing::Test {
  void show(Variant variant, std::uint8_t code) {
    platform::console_open_scripted("");
    platform::console_set_text_color(14);
    platform::console_goto(1, 4);
    show_error_box(code, variant);
  }
};

TEST_F(ErrorBox, MessageRowsOfBothPrograms) {
  struct Case {
    Variant variant;
    std::uint8_t code;
    int before;
    std::string text;
  };
  // Code 6 is listed for both variants because its wording, and so its indent, depends on the
  // variant.
  const Case cases[] = {
      {Variant::Workbench, 1, 33, "Syntax Error."},
      {Variant::Workbench, 2, 27, "Permanent Computing Error."},
      {Variant::Workbench, 3, 26, "Unbalanced Parentheses Error."},
      {Variant::Workbench, 4, 22, "Input Any Valid Expression, Please."},
      {Variant::Workbench, 6, 23, "Misplaced or Unrecognized Symbol(s)."},
      {Variant::Plotter, 1, 33, "Syntax Error."},
      {Variant::Plotter, 6, 29, "Unrecognized Symbol(s)."},
  };
  for (const Case& c : cases) {
    show(c.variant, c.code);
    EXPECT_EQ(platform::console_row_text(4), TOP) << int(c.code);
    EXPECT_EQ(platform::console_row_text(5), middle(c.before, c.text)) << int(c.code);
    EXPECT_EQ(platform::console_row_text(6), BOTTOM) << int(c.code);
  }
}

TEST_F(ErrorBox, RedBackgroundKeepsTheTextColorThenBlackAgainBelow) {
  show(Variant::Workbench, 1);
  for (int row = 4; row <= 6; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // 0x4E is background 4, red, over text colour 14, the one set in show.
      ASSERT_EQ(platform::console_cell(column, row).attribute, 0x4E) << column << "," << row;
    }
  }
  EXPECT_EQ(platform::console_where_x(), 1);
  EXPECT_EQ(platform::console_where_y(), 7);
  // Writing one character reveals the colours that later output gets: 14 on black again.
  platform::console_putch('n');
  EXPECT_EQ(platform::console_cell(1, 7).attribute, 0x0E);
  EXPECT_EQ(platform::console_transcript().substr(0, 1), "\a");
}

TEST_F(ErrorBox, ACodeWithoutAMessageGivesOnlyTheFrame) {
  // Without a message the middle row is left out, not blank: the bottom frame moves up to row 5
  // and the cursor to row 6.
  for (std::uint8_t code : {0, 5, 7}) {
    show(Variant::Workbench, code);
    EXPECT_EQ(platform::console_row_text(4), TOP);
    EXPECT_EQ(platform::console_row_text(5), BOTTOM);
    EXPECT_EQ(platform::console_where_y(), 6);
    EXPECT_EQ(platform::console_transcript(),
              std::string("\a") + platform::cp437_to_utf8(TOP) + "\n" + platform::cp437_to_utf8(BOTTOM) + "\n");
  }
}

}  // namespace
}  // namespace prompt
