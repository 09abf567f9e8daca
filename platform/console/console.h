#pragma once
// The text console: an 80 x 25 screen of CP437 cells with a cursor, the keyboard and the
// clock, as programs written for a DOS console expect them. One model, several front ends
// (the user's terminal, a byte stream, a test fake); programs see only these functions.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/base/dos_keys.h"

namespace platform {

constexpr int CONSOLE_COLUMNS = 80;
constexpr int CONSOLE_ROWS = 25;

// Thrown by a key read when the input has ended (a pipe or script ran out of keys). The
// programs catch it in main, print what() on standard error and exit with status 3.
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("end of input while waiting for a key") {}
};

// Picks the front end: the terminal when standard input and output are terminals,
// otherwise the byte stream. Call once at program start; the terminal is restored on
// every way out (exit, signals) and by console_close. Every other console function but
// the clock and console_flush_keys throws std::logic_error before the console is opened
// (or after it is closed).
void console_open(const char* program_name);
void console_close();

// Screen: colours are the 16 DOS colours (0 black, 1 blue, 4 red, 7 light grey, 15 white).
void console_clear();                      // whole screen in the current colours, cursor to 1,1
void console_set_text_color(int color);
void console_set_background(int color);   // only the low three bits count
int console_where_x();                     // cursor column 1-80
int console_where_y();                     // cursor row 1-25
void console_goto(int column, int row);
// How often the screen has scrolled up one row since the program started: a row noted
// earlier now stands that many rows higher.
std::uint64_t console_scroll_count();
// An edited line is one line of text however many rows it wraps over: between these two
// calls the screen wraps it as ever, and a transcript keeps it unbroken.
void console_begin_edited_line();
void console_end_edited_line();
// A wipe blanks what an earlier edit left on the screen: between these two calls the screen
// takes the characters as ever, and a transcript, which cannot take back what it wrote,
// leaves them out and goes on on a line of its own.
void console_begin_wipe();
void console_end_wipe();

// Direct console output in the current colours; '\n' starts the next row, '\a' rings the bell.
void console_putch(std::uint8_t ch);
void console_puts(const char* text);
// Standard output: plain messages and prompts, light grey on black; numbers are formatted
// in the C locale (always a decimal point).
void console_print(const char* text);
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Shows what was written so far at once; otherwise the screen is shown when a key is awaited.
void console_show();

// Keyboard: a key without echo (0 then a second code for extended keys), a test for a
// waiting key, and discarding the waiting keys.
int console_getch();
bool console_kbhit();
void console_flush_keys();

// A cooked, echoed line (for number answers), at most capacity-1 characters, no line end.
void console_read_line(char* buffer, std::size_t capacity);

struct ClockReading {
  std::uint8_t hours, minutes, seconds, hundredths;
};
ClockReading console_time_of_day();

// Cell access for tests and page dumps.
struct Cell {
  std::uint8_t ch;
  std::uint8_t attribute;  // background << 4 | text colour
};
Cell console_cell(int column, int row);
std::string console_row_text(int row);  // the row's 80 CP437 bytes

}  // namespace platform
