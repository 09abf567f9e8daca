#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/console/console.h"
#include "platform/console/console_guest.h"
#include "tests/tools/console_testing.h"

namespace platform {
namespace {

TEST(ScriptedConsole, KeysComeOutInOrderThenTheInputEnds) {
  // The length is given because the string holds a zero, which would otherwise end it after the a.
  // The H is code 72, the second half of an extended key.
  console_open_scripted(std::string("a\0H\r", 4));
  EXPECT_TRUE(console_kbhit());
  console_flush_keys();  // a script types ahead: nothing is lost
  EXPECT_EQ(console_getch(), 'a');
  EXPECT_EQ(console_getch(), 0);
  EXPECT_EQ(console_getch(), 72);
  EXPECT_EQ(console_getch(), 13);
  EXPECT_FALSE(console_kbhit());
  EXPECT_THROW(console_getch(), InputEnded);
}

// Output to a console nobody opened would go nowhere: every use says so instead, except
// discarding keys, of which there are none.
TEST(ScriptedConsole, UseBeforeOpeningOrAfterClosingIsAFault) {
  console_open_scripted("k");
  console_close();
  EXPECT_THROW(console_putch('a'), std::logic_error);
  EXPECT_THROW(console_print("a"), std::logic_error);
  EXPECT_THROW(console_getch(), std::logic_error);
  EXPECT_THROW(console_where_x(), std::logic_error);
  EXPECT_THROW(console_transcript(), std::logic_error);
  EXPECT_NO_THROW(console_flush_keys());
  EXPECT_NO_THROW(console_close());
  console_open_scripted("k");
  EXPECT_EQ(console_getch(), 'k');
}

TEST(ScriptedConsole, TranscriptBreaksLinesWhereTheOutputChangesRows) {
  console_open_scripted("");
  console_puts("Hello\nW");
  // Code 130 is one cell on the screen but appears in the transcript as é in UTF-8.
  console_putch(130);
  console_puts("lt\a");
  console_goto(3, 10);
  console_puts("x");
  console_goto(5, 10);  // same row: the text goes on
  console_puts("y");
  console_clear();
  console_clear();  // nothing written in between: no blank line
  // The 80 characters fill the row, so the wrap alone puts the line break before z.
  console_puts(std::string(80, '=').c_str());
  console_puts("z");
  EXPECT_EQ(console_transcript(), "Hello\nWélt\a\nxy\n" + std::string(80, '=') + "\nz");
  console_clear_transcript();
  EXPECT_EQ(console_transcript(), "");
}

// A recalled line replaces the edit on the screen; a transcript cannot, so it shows the
// recalled line once on a line of its own, with none of the blanks that wiped the old one.
TEST(ScriptedConsole, AWipeBlanksTheScreenButNotTheTranscript) {
  console_open_scripted("");
  console_goto(1, 24);
  console_puts("f: old");
  console_goto(4, 24);
  console_putch('\a');  // nothing to recall: the bell, then the same wipe
  console_begin_wipe();
  console_puts(std::string(200, ' ').c_str());  // wraps past row 25: the screen scrolls
  console_end_wipe();
  console_goto(4, 23);
  console_puts("new");
  EXPECT_EQ(console_transcript(), "f: old\a\nnew");
  EXPECT_EQ(console_row_text(23), "f: new" + std::string(74, ' '));
  EXPECT_EQ(console_row_text(24), std::string(80, ' '));
  EXPECT_EQ(console_scroll_count(), 1u);
}

TEST(ScriptedConsole, BoxCharactersAreTranscribedAsUnicode) {
  console_open_scripted("");
  const char frame[] = {'\xC9', '\xCD', '\xBB', '\xF8', 0};
  console_puts(frame);
  EXPECT_EQ(console_transcript(), "╔═╗°");
  // The cell keeps the raw code, 0xC9 or 201; only the transcript is translated.
  EXPECT_EQ(console_cell(1, 1).ch, 201);
}

TEST(ScriptedConsole, PrintIsLightGreyOnBlackAndKeepsTheCurrentColors) {
  console_open_scripted("");
  console_set_text_color(1);
  // 15 is cut to 7, so with text color 1 the attribute is 0x71.
  console_set_background(15);  // only the low three bits count
  console_putch('a');
  console_print("b");
  console_printf("%d", 7);
  console_putch('c');
  EXPECT_EQ(console_cell(1, 1).attribute, 0x71);
  EXPECT_EQ(console_cell(2, 1).attribute, 0x07);
  EXPECT_EQ(console_cell(3, 1).ch, '7');
  EXPECT_EQ(console_cell(4, 1).attribute, 0x71);
  EXPECT_EQ(console_where_x(), 5);
  EXPECT_EQ(console_where_y(), 1);
  EXPECT_EQ(console_row_text(1).substr(0, 5), "ab7c ");
}

TEST(ScriptedConsole, ReadLineIsCookedAndEchoed) {
  // Nine codes belong to the answer: the backspace removes the x, the extended key 0, 72 is
  // ignored, and the carriage return ends the line. What follows must stay unread for the next
  // call.
  console_open_scripted(std::string("1x\b2\0H.5\r", 9) + "next");
  char buffer[16];
  console_read_line(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "12.5");
  EXPECT_EQ(console_row_text(1).substr(0, 5), "12.5 ");
  EXPECT_EQ(console_where_y(), 2);
  EXPECT_EQ(console_remaining_keys(), "next");
}

// The answer wraps after "Input X: " and 71 digits; at the bottom row the wrap scrolls.
TEST(ScriptedConsole, ReadLineBackspaceCrossesAWrappedRow) {
  for (const int row : {3, 25}) {
    SCOPED_TRACE(row);
    // The prompt takes 9 columns, so 71 digits fill the row and the 72nd stands on the next. The
    // first backspace removes that one, and the second must step back to column 80 of the row
    // above. 69 digits remain, and with the 5 the row is 79 characters and a blank.
    console_open_scripted(std::string(72, '1') + "\b\b\b" + "5\r");
    console_goto(1, row);
    console_print("Input X: ");
    char buffer[128];
    console_read_line(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), std::string(69, '1') + "5");
    const int first = row == 25 ? 24 : row;  // the answer's first row, where it stands now
    EXPECT_EQ(console_row_text(first), "Input X: " + std::string(69, '1') + "5 ");
    EXPECT_EQ(console_row_text(first + 1), std::string(80, ' '));
  }
}

TEST(ScriptedConsole, ReadLineKeepsToItsCapacity) {
  console_open_scripted("123456\r");
  char buffer[4];
  // The capacity includes the terminating zero: 4 bytes hold three digits, and the others are
  // dropped.
  console_read_line(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "123");
}

TEST(ScriptedConsole, ClockCanBeReplaced) {
  console_set_clock_for_test([] { return ClockReading{10, 59, 59, 90}; });
  ClockReading reading = console_time_of_day();
  EXPECT_EQ(reading.minutes, 59);
  EXPECT_EQ(reading.hundredths, 90);
  console_set_clock_for_test(nullptr);
  EXPECT_LT(console_time_of_day().hundredths, 100);
}

// Hands out its keys in order, at most capacity for each poll, and keeps the rest for the next
// one. Having none left is a count of zero, with the result still true.
struct FakeGuest : ConsoleGuest {
  std::string keys;
  int waits = 0;
  void before_key_wait() override { ++waits; }
  void key_read_ahead() override {}
  bool poll_keys(std::uint8_t* codes, std::size_t& count, std::size_t capacity) override {
    for (count = 0; count < capacity && !keys.empty(); ++count) {
      codes[count] = static_cast<std::uint8_t>(keys[0]);
      keys.erase(0, 1);
    }
    return true;
  }
};

TEST(ScriptedConsole, AnAttachedGuestIsShownAndItsKeysAreRead) {
  console_open_scripted("");
  FakeGuest guest;
  guest.keys = "q";
  console_attach_guest(&guest);
  EXPECT_EQ(console_getch(), 'q');
  EXPECT_EQ(guest.waits, 1);
  // Neither the script nor the guest has a key left, so the wait ends in InputEnded instead of
  // hanging.
  EXPECT_THROW(console_getch(), InputEnded);
  // The guest is a local object, so the console must let go of its pointer before the test
  // returns.
  console_attach_guest(nullptr);
}

TEST(ScriptedConsole, NoTerminalMeansTerminalCallsDoNothing) {
  console_open_scripted("");
  EXPECT_FALSE(console_is_terminal());
  int columns, rows, width, height;
  console_terminal_size(columns, rows, width, height);
  EXPECT_EQ(columns, 80);
  EXPECT_EQ(rows, 25);
  console_pause_text();
  console_write_terminal("x", 1);
  console_resume_text();
  EXPECT_EQ(console_transcript(), "");
}

}  // namespace
}  // namespace platform
