// The console core: every public console function acts on the one screen model and hands
// what it did to the active front end.
#include "platform/console/console.h"

#include <unistd.h>

#include <cstdarg>
#include <ctime>
#include <memory>
#include <string>

#include "platform/base/dos_colors.h"
#include "platform/console/c_format.h"
#include "platform/console/console_state.h"

namespace platform {
namespace {

// How often a key wait looks at a guest's own keys.
constexpr int GUEST_POLL_MS = 10;

// The model changes first, so the front end gets the byte together with what it did to the screen.
// same_line needs both drew and new_row: a row change that drew no character is not marked as a
// wrap of the edited line.
void put(ConsoleState& s, std::uint8_t ch) {
  PutEffect effect = model_put(s.model, ch);
  effect.same_line = s.editing_line && effect.drew && effect.new_row;
  effect.wiped = s.wiping;
  s.front->written(ch, effect);
}

// Returns with at least one code in s.keys or throws. A guest with keys of its own cannot end the
// front end's wait, so the wait is cut into 10 ms slices with a poll of the guest before each one.
void await_key(ConsoleState& s) {
  s.front->show(s.model);
  if (s.guest) s.guest->before_key_wait();
  while (s.keys.empty()) {
    const bool guest_keys = poll_guest(s);
    if (!s.keys.empty()) break;
    // The end of the input counts only while the queue is empty: keys that came with it are handed
    // out first, and a later wait throws.
    if (s.front->wait_keys(s.keys, guest_keys ? GUEST_POLL_MS : -1) == KeyWait::Ended && s.keys.empty()) {
      throw InputEnded();
    }
  }
}

// The last echoed character goes, also when it stands at the end of the row above.
void rub_out_echo() {
  const ScreenModel& model = active_console().model;
  if (model.column > 1) {
    console_print("\b \b");
    return;
  }
  // At column 1 the character is in the last column of the row above: from 1,5 the cursor goes to
  // 80,4. Printing the blank moves the cursor on, hence the second goto. Row 1 has no row above
  // and stays 1.
  const int row = model.row > 1 ? model.row - 1 : 1;
  console_goto(CONSOLE_COLUMNS, row);
  console_print(" ");
  console_goto(CONSOLE_COLUMNS, row);
}

ClockReading real_time_of_day() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // Nanoseconds to hundredths, rounded down: 250,000,000 gives 25, and the largest, 999,999,999,
  // gives 99.
  return ClockReading{static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
                      static_cast<std::uint8_t>(local.tm_sec), static_cast<std::uint8_t>(now.tv_nsec / 10000000)};
}

}  // namespace

void console_open(const char* program_name) {
  ConsoleState& s = console_state();
  // An earlier front end gives the terminal back before a new one is opened on it.
  close_front_end(s);
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (auto terminal = TerminalFrontEnd::open(program_name)) {
      TerminalFrontEnd* raw = terminal.get();
      start_front_end(s, std::move(terminal));
      // s.front owns the front end; this second pointer only reaches its terminal functions, and
      // close_front_end sets it back to null.
      s.terminal = raw;
      return;
    }
  }
  start_front_end(s, std::make_unique<TranscriptFrontEnd>(STDIN_FILENO, STDOUT_FILENO));
}

void console_close() { close_front_end(console_state()); }

void console_clear() {
  ConsoleState& s = active_console();
  model_clear(s.model);
  s.front->left_row();
}

// Only the low four bits count: 20 becomes 4.
void console_set_text_color(int color) { active_console().model.text_color = static_cast<std::uint8_t>(color & 0x0F); }

void console_set_background(int color) { active_console().model.background = static_cast<std::uint8_t>(color & 0x07); }

int console_where_x() { return active_console().model.column; }

int console_where_y() { return active_console().model.row; }

// The rows compared are the model's own, before and after the move, not the row asked for. A move
// along the same row is not reported to the front end.
void console_goto(int column, int row) {
  ConsoleState& s = active_console();
  const int old_row = s.model.row;
  model_goto(s.model, column, row);
  if (s.model.row != old_row) s.front->left_row();
}

std::uint64_t console_scroll_count() { return active_console().model.scrolls; }

void console_begin_edited_line() { active_console().editing_line = true; }

void console_end_edited_line() { active_console().editing_line = false; }

void console_begin_wipe() {
  ConsoleState& s = active_console();
  s.wiping = true;
  s.front->left_row();
}

void console_end_wipe() { active_console().wiping = false; }

void console_putch(std::uint8_t ch) { put(active_console(), ch); }

void console_puts(const char* text) {
  ConsoleState& s = active_console();
  for (; *text; ++text) put(s, static_cast<std::uint8_t>(*text));
}

// The current colours are set aside and put back, so direct output goes on in them after a
// message.
void console_print(const char* text) {
  ConsoleState& s = active_console();
  const std::uint8_t text_color = s.model.text_color;
  const std::uint8_t background = s.model.background;
  s.model.text_color = DOS_LIGHT_GRAY;
  s.model.background = DOS_BLACK;
  console_puts(text);
  s.model.text_color = text_color;
  s.model.background = background;
}

void console_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = c_vformat(format, args);
  va_end(args);
  // The text goes on as a C string, so a zero byte formatted into it ends the output there.
  console_print(text.c_str());
}

// An extended key takes two calls: the first returns 0 and its second code stays at the front of
// the queue for the next.
int console_getch() {
  ConsoleState& s = active_console();
  if (s.keys.empty()) await_key(s);
  else if (s.guest) s.guest->key_read_ahead();
  const std::uint8_t code = s.keys.front();
  s.keys.pop_front();
  return code;
}

void console_show() {
  ConsoleState& s = active_console();
  s.front->show(s.model);
}

// Shows the screen when no key is queued, so a program that loops on this test still gets its
// output seen. An ended input just gives false here; it is console_getch that throws.
bool console_kbhit() {
  ConsoleState& s = active_console();
  if (!s.keys.empty()) return true;
  s.front->show(s.model);
  poll_guest(s);
  if (s.keys.empty()) s.front->wait_keys(s.keys, 0);
  return !s.keys.empty();
}

// Without a console there are no keys to discard: a picture drawn for a file, with no
// console, discards them between its parts as the window does.
void console_flush_keys() {
  ConsoleState& s = console_state();
  if (!s.front) return;
  if (!s.front->discard_keys()) return;
  // The guest's waiting keys are fetched first so that they are cleared with the rest.
  poll_guest(s);
  s.keys.clear();
}

void console_read_line(char* buffer, std::size_t capacity) {
  std::size_t length = 0;
  for (;;) {
    const int key = console_getch();
    if (key == KEY_ENTER) break;
    if (key == 0) {
      console_getch();  // an extended key means nothing in a typed number
    } else if (key == KEY_BACKSPACE) {
      if (length > 0) {
        --length;
        rub_out_echo();
      }
    } else if (key >= 32 && key != 127 && length + 1 < capacity) {
      buffer[length++] = static_cast<char>(key);
      const char echo[2] = {static_cast<char>(key), 0};
      console_print(echo);
    }
  }
  if (capacity > 0) buffer[length] = 0;
  console_print("\n");
}

// A clock set in the state replaces the system's. The console need not be open.
ClockReading console_time_of_day() {
  ConsoleState& s = console_state();
  return s.clock ? s.clock() : real_time_of_day();
}

// Columns and rows count from 1, the model's arrays from 0. A place off the screen gives an empty
// cell.
Cell console_cell(int column, int row) {
  if (column < 1 || column > CONSOLE_COLUMNS || row < 1 || row > CONSOLE_ROWS) return Cell{0, 0};
  return active_console().model.cells[row - 1][column - 1];
}

std::string console_row_text(int row) {
  std::string text;
  if (row < 1 || row > CONSOLE_ROWS) return text;
  for (const Cell& cell : active_console().model.cells[row - 1]) text += static_cast<char>(cell.ch);
  return text;
}

}  // namespace platform
