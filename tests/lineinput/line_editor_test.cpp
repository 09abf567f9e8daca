/*
 * Plays scripted keys into edit_line and checks the line left in the caller's buffer, then the
 * cells and cursor left on the screen. A console test starts with console_open_scripted, which
 * supplies the keys, and places the cursor before editing where the position matters. erase_ahead
 * and the noted rows are driven directly, with no keys, to show how they follow a scrolling
 * screen. The last tests tie the engine's line functions to the editor, so that a script line and
 * the same text typed give one result.
 */
#include "lineinput/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/line_limits.h"
#include "engine/script_line.h"
#include "engine/variant.h"
#include "platform/console/console.h"
#include "tests/tools/console_testing.h"

namespace lineinput {
namespace {

using engine::Variant;

// The length is given because the code starts with a zero byte, at which a plain C string would
// end and leave the text empty.
const std::string UP("\0H", 2);
const std::string DOWN("\0P", 2);
const std::string LEFT("\0K", 2);
const std::string HOME("\0G", 2);

// In number mode the starting text is made from number, as 20 gives "20"; in text mode it is
// initial, and number does not show in the line.
struct EditCase {
  Variant variant;
  LineEditMode mode;
  const char* initial;
  double number;
  std::string keys;
  std::string line;
};

// Keys must hold an Enter that is accepted or an arrow that ends the edit. The result is copied
// out of the local buffer up to its closing zero.
std::string edit(Variant variant, LineEditMode mode, const char* initial, double number, const std::string& keys) {
  platform::console_open_scripted(keys);
  char buffer[engine::LINE_BUFFER_SIZE];
  edit_line(mode, buffer, initial, number, variant);
  return buffer;
}

struct LineEditor : ::testing::Test {};

TEST_F(LineEditor, KeySequencesAndTheLinesTheyGive) {
  constexpr auto W = Variant::Workbench;
  constexpr auto P = Variant::Plotter;
  constexpr auto TEXT = LINE_EDIT_TEXT;
  constexpr auto NUMBER = LINE_EDIT_NUMBER;
  // Two spaces and Enter give an empty line: spaces count as typed, so Enter is accepted, and they
  // are dropped only from the finished line. An arrow ends the edit without Enter, and its word
  // replaces what was typed, so a typed "back" cannot be told from Up by the buffer alone. The
  // last three rows hold the limits of 127 and 254 characters, and show that a full line still
  // takes Backspace.
  const EditCase cases[] = {
      {W, TEXT, "sin(x)", 0, "\b\by)\r", "sin(y)"},
      {W, TEXT, "", 0, "Sin (X) + Y\r", "sin(x)+y"},
      {W, TEXT, "", 0, "  \r", ""},
      {W, TEXT, "", 0, "\r\b\rq\r", "q"},          // Enter and Backspace on an empty line do nothing
      {W, TEXT, "a", 0, "\b\rb\r", "b"},           // erased to empty: Enter is not accepted
      {W, TEXT, "", 0, "abc" + UP, "back"},
      {W, TEXT, "", 0, "abc" + DOWN, "forward"},
      {W, TEXT, "", 0, "Back\r", "back"},
      {W, TEXT, "", 0, "b a c k\r", "back"},
      {W, TEXT, "", 0, "\x1b\t" + LEFT + HOME + "\x82\x01" + "a\r", "a"},  // ignored keys
      {W, TEXT, "No", 0, "\r", "no"},
      {W, NUMBER, "", 20, "\r", "20"},
      {W, NUMBER, "", 4.0, "\r", "4"},
      {W, NUMBER, "", 0.5, "\r", "0.5"},
      {W, NUMBER, "", 0.000012345, "\r", "1.2345e-05"},
      {W, NUMBER, "", 123456, "\r", "123456"},      // the shortest text that reads back
      {W, NUMBER, "", 1000.25, "\r", "1000.25"},
      {W, NUMBER, "", 1.2345678, "\r", "1.2345678"},
      {W, NUMBER, "", 0.1, "\r", "0.1"},
      {W, NUMBER, "", 1e20, "\r", "1e+20"},
      {W, NUMBER, "", 20, "\b\b7\r", "7"},
      {W, NUMBER, "", 20, UP, "back"},             // the workbench ends on arrows in both modes
      {P, NUMBER, "", 4, UP + DOWN + "\r", "4"},   // the plotter ignores them in number mode
      {P, TEXT, "No", 0, UP, "back"},
      {P, TEXT, "No", 0, DOWN, "forward"},
      {P, TEXT, "", 0, std::string(128, 'a') + "\r", std::string(127, 'a')},
      {W, TEXT, "", 0, std::string(255, 'a') + "\r", std::string(254, 'a')},
      {W, TEXT, "", 0, std::string(254, 'a') + "\bb\r", std::string(253, 'a') + "b"},
  };
  for (const EditCase& c : cases) {
    EXPECT_EQ(edit(c.variant, c.mode, c.initial, c.number, c.keys), c.line)
        << "initial \"" << c.initial << "\" number " << c.number << " keys " << c.keys;
  }
}

TEST_F(LineEditor, ShowsTheInitialTextAtTheCursorAndEndsTheRowOnEnter) {
  platform::console_open_scripted("y\r");
  platform::console_goto(35, 3);
  char buffer[engine::LINE_BUFFER_SIZE];
  edit_line(LINE_EDIT_TEXT, buffer, "abc", 0, Variant::Workbench);
  // Columns count from 1 and substr from 0, so column 35 is offset 34; the fifth character checks
  // that nothing follows the text.
  EXPECT_EQ(platform::console_row_text(3).substr(34, 5), "abcy ");
  EXPECT_EQ(platform::console_where_x(), 1);
  EXPECT_EQ(platform::console_where_y(), 4);
}

TEST_F(LineEditor, UpLeavesTheCursorWhereItWas) {
  platform::console_open_scripted("ab" + UP);
  platform::console_goto(10, 5);
  char buffer[engine::LINE_BUFFER_SIZE];
  edit_line(LINE_EDIT_TEXT, buffer, "", 0, Variant::Workbench);
  // Two characters typed from column 10 leave the cursor at 12, and Up starts no new row.
  EXPECT_EQ(platform::console_where_x(), 12);
  EXPECT_EQ(platform::console_where_y(), 5);
}

// The 81 characters fill row 1 and one cell of row 2. The first Backspace clears that cell, the
// second has to step up to column 80 of row 1, and y and z then take the same two cells.
TEST_F(LineEditor, BackspaceAtColumnOneErasesTheEndOfTheRowAbove) {
  platform::console_open_scripted(std::string(81, 'x') + "\b\b" + "yz\r");
  char buffer[engine::LINE_BUFFER_SIZE];
  edit_line(LINE_EDIT_TEXT, buffer, "", 0, Variant::Workbench);
  EXPECT_EQ(std::string(buffer), std::string(79, 'x') + "yz");
  EXPECT_EQ(platform::console_cell(80, 1).ch, 'y');
  EXPECT_EQ(platform::console_cell(1, 2).ch, 'z');
  EXPECT_EQ(platform::console_cell(2, 2).ch, ' ');
}

// The first x fills the last cell, and the wrap scrolls it to row 24; Enter scrolls once more, to
// row 23. Erasing by a row remembered from the start would miss the two characters on the bottom
// row.
TEST_F(LineEditor, ErasingStillFindsTheLineAfterItScrolledTheScreen) {
  platform::console_open_scripted(std::string(3, 'x') + "\b\b\r");
  platform::console_goto(1, 25);
  platform::console_puts(std::string(79, '-').c_str());  // cursor at 80,25: the next character scrolls
  char buffer[engine::LINE_BUFFER_SIZE];
  edit_line(LINE_EDIT_TEXT, buffer, "", 0, Variant::Workbench);
  EXPECT_STREQ(buffer, "x");
  EXPECT_EQ(platform::console_cell(80, 23).ch, 'x');
  EXPECT_EQ(platform::console_cell(1, 24).ch, ' ');
}

// From column 35, 255 cells are 46 on row 3, 160 on rows 4 and 5, and 49 on row 6, so column 50 of
// row 6 keeps its mark.
TEST_F(LineEditor, EraseAheadWipesAndComesBack) {
  platform::console_open_scripted("");
  platform::console_goto(1, 3);
  platform::console_puts(std::string(320, '#').c_str());
  platform::console_goto(35, 3);
  erase_ahead(255);
  EXPECT_EQ(platform::console_where_x(), 35);
  EXPECT_EQ(platform::console_where_y(), 3);
  EXPECT_EQ(platform::console_row_text(3), std::string(34, '#') + std::string(46, ' '));
  EXPECT_EQ(platform::console_row_text(6).substr(0, 50), std::string(49, ' ') + "#");
}

TEST_F(LineEditor, EraseAheadNearTheBottomFollowsTheScroll) {
  platform::console_open_scripted("");
  platform::console_goto(1, 24);
  platform::console_puts("prompt: ");
  // The way back must count the scroll: the prompt's row 24 is now row 22, and the cursor belongs
  // there, at column 9.
  erase_ahead(255);  // rows 24 to 27: the screen scrolls up two rows
  EXPECT_EQ(platform::console_where_x(), 9);
  EXPECT_EQ(platform::console_where_y(), 22);
  EXPECT_EQ(platform::console_row_text(22).substr(0, 8), "prompt: ");
}

TEST_F(LineEditor, ANotedRowMovesUpWithTheScreen) {
  platform::console_open_scripted("");
  platform::console_goto(1, 24);
  const NotedRow prompt = note_cursor_row();
  EXPECT_EQ(noted_row_now(prompt), 24);
  platform::console_puts(std::string(3 * 80, '#').c_str());  // to row 27: two rows scrolled
  EXPECT_EQ(noted_row_now(prompt), 22);
  // Each line feed at the bottom scrolls one row, far more than the 22 left above, so the answer
  // stops at 1 instead of going negative.
  for (int i = 0; i < 30; ++i) platform::console_putch('\n');
  EXPECT_EQ(noted_row_now(prompt), 1);  // scrolled off the top
}

// The line is changed in place, so the texts are writable arrays. The tab stays here, while
// canonical_line below drops it.
TEST(CanonicalLine, OnlySpacesGoAndLettersTurnLowerCase) {
  char line[] = " a B\tc  D ";
  engine::canonicalise_line(line);
  EXPECT_STREQ(line, "ab\tcd");
  char empty[] = "   ";
  engine::canonicalise_line(empty);
  EXPECT_STREQ(empty, "");
}

}  // namespace
}  // namespace lineinput

namespace lineinput {
namespace {

// A text given whole (a script line) becomes the line its keys would give.
TEST_F(LineEditor, TypedLineIsWhatTheKeysWouldGive) {
  const struct {
    Variant variant;
    std::string text;
  } cases[] = {
      {Variant::Workbench, "Sin (X) + Y"},
      {Variant::Workbench, "x\xC3\xA9+\t1\x1b"},  // UTF-8 é, a tab and Esc are no keys of a line
      {Variant::Workbench, std::string(254, 'x')},
      {Variant::Plotter, std::string(120, ' ') + "X*Y+11"},
      {Variant::Plotter, std::string(127, 'y') + "\x80"},
  };
  for (const auto& c : cases) {
    char typed[engine::LINE_BUFFER_SIZE];
    // True means that no key was refused. The last case ends in a byte that is no key, so it does
    // not overflow the full line of 127.
    EXPECT_TRUE(engine::canonical_line(c.text.c_str(), engine::longest_input_line(c.variant), typed)) << c.text;
    EXPECT_EQ(typed, edit(c.variant, LINE_EDIT_TEXT, "", 0, c.text + "\r")) << c.text;
  }
  char typed[engine::LINE_BUFFER_SIZE];
  EXPECT_FALSE(engine::canonical_line(std::string(128, 'y').c_str(), engine::longest_input_line(Variant::Plotter), typed));  // the prompt refuses the 128th
  EXPECT_EQ(std::string(typed), std::string(127, 'y'));
}

}  // namespace
}  // namespace lineinput
