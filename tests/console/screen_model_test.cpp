/*
 * Writes characters into a ScreenModel and checks cells, cursor and the PutEffect that model_put
 * returns. Cursor positions count from 1 (columns to 80, rows to 25) but cells is indexed from 0
 * and by row first, so column 80 of row 3 is cells[2][79]. An attribute holds the background in
 * the high four bits and the text color in the low four.
 */
#include "platform/console/screen_model.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct ModelTest : ::testing::Test {
  ScreenModel model;
  void SetUp() override { model_reset(model); }
  void write(const std::string& text) {
    for (char ch : text) model_put(model, static_cast<std::uint8_t>(ch));
  }
};

TEST_F(ModelTest, EightiethColumnWrapsToTheNextRow) {
  model_goto(model, 79, 3);
  PutEffect first = model_put(model, 'a');
  // The wrap happens as column 80 is filled, not at the next character, so this call already
  // reports the new row.
  PutEffect last = model_put(model, 'b');
  EXPECT_FALSE(first.new_row);
  EXPECT_TRUE(last.new_row);
  EXPECT_EQ(model.cells[2][79].ch, 'b');
  EXPECT_EQ(model.column, 1);
  EXPECT_EQ(model.row, 4);
}

TEST_F(ModelTest, WritingPastTheBottomRowScrollsUpInTheCurrentColors) {
  model_goto(model, 1, 1);
  write("top");
  model_goto(model, 1, 25);
  write("bottom");
  model.background = 4;
  model_goto(model, 80, 25);
  // Filling the last cell scrolls at once: row 25 moves to cells[23], and the fresh row is blank
  // in background 4 and text color 7, which is 0x47.
  write("x");
  EXPECT_EQ(model.row, 25);
  EXPECT_EQ(model.column, 1);
  EXPECT_EQ(model.cells[0][0].ch, ' ');  // "top" scrolled away
  EXPECT_EQ(model.cells[23][0].ch, 'b');
  EXPECT_EQ(model.cells[23][79].ch, 'x');
  EXPECT_EQ(model.cells[24][0].ch, ' ');
  EXPECT_EQ(model.cells[24][0].attribute, 0x47);
}

TEST_F(ModelTest, LineFeedBellCarriageReturnAndBackspace) {
  model_goto(model, 10, 5);
  EXPECT_TRUE(model_put(model, '\a').bell);
  EXPECT_EQ(model.column, 10);
  // A line feed also returns to column 1: from 10,5 to 1,6.
  EXPECT_TRUE(model_put(model, '\n').new_row);
  EXPECT_EQ(model.column, 1);
  EXPECT_EQ(model.row, 6);
  write("abc\b");
  EXPECT_EQ(model.column, 3);
  write("\r");
  EXPECT_EQ(model.column, 1);
  EXPECT_EQ(model.row, 6);
  EXPECT_EQ(model.cells[5][2].ch, 'c');  // control codes move the cursor only
}

TEST_F(ModelTest, CellsTakeTheColorsCurrentWhenWritten) {
  model.text_color = 14;
  model.background = 1;
  write("A");
  model.text_color = 7;
  model.background = 0;
  write("B");
  EXPECT_EQ(model.cells[0][0].attribute, 0x1E);
  EXPECT_EQ(model.cells[0][1].attribute, 0x07);
}

TEST_F(ModelTest, ClearFillsWithTheCurrentColorsAndGoesHome) {
  model_goto(model, 40, 12);
  model.background = 1;
  model_clear(model);
  EXPECT_EQ(model.column, 1);
  EXPECT_EQ(model.row, 1);
  EXPECT_EQ(model.cells[24][79].attribute, 0x17);
  EXPECT_TRUE(model.damaged.all());
}

TEST_F(ModelTest, GotoOutsideTheScreenIsIgnored) {
  model_goto(model, 5, 6);
  // Each pair lies one step beyond a different edge.
  for (auto [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) model_goto(model, column, row);
  EXPECT_EQ(model.column, 5);
  EXPECT_EQ(model.row, 6);
}

}  // namespace
}  // namespace platform
