// The console core: every public console function acts on the one screen model and hands
// what it did to the active front end.
#include "platform/console/console.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/dos_colors.h"
#include "platform/console/c_format.h"
#include "platform/console/console_guest.h"
#include "platform/console/console_testing.h"
#include "platform/console/cp437.h"
#include "platform/console/screen_model.h"
#include "platform/console/terminal_front_end.h"
#include "platform/console/transcript_front_end.h"

namespace platform {
namespace {

// How often a key wait looks at a guest's own keys.
constexpr int GUEST_POLL_MS = 10;

struct ConsoleState {
  ScreenModel model;
  std::unique_ptr<FrontEnd> front;
  TranscriptFrontEnd* scripted = nullptr;  // the test front end, when active
  TerminalFrontEnd* terminal = nullptr;    // the terminal front end, when active
  std::deque<std::uint8_t> keys;           // key codes that arrived and were not read yet
  ConsoleGuest* guest = nullptr;
  std::function<ClockReading()> clock;
  bool exit_hook_set = false;
  std::vector<std::string> reports;  // for standard error, after the full screen
};

ConsoleState& state() {
  static ConsoleState console;
  return console;
}

// The full-screen view goes away with the terminal's alternate screen; the last screen's
// text is written to the main screen so the closing messages stay readable.
void leave_last_screen(const ScreenModel& model) {
  int last = 0;
  std::vector<std::string> rows;
  for (int row = 1; row <= CONSOLE_ROWS; ++row) {
    std::string text;
    for (const Cell& cell : model.cells[row - 1]) text.push_back(static_cast<char>(cell.ch));
    text.erase(text.find_last_not_of(std::string(" \0", 2)) + 1);
    if (!text.empty()) last = row;
    rows.push_back(cp437_to_utf8(text));
  }
  for (int row = 1; row <= last; ++row) std::printf("%s\n", rows[row - 1].c_str());
  std::fflush(stdout);
}

void close_front_end(ConsoleState& s) {
  if (!s.front) return;
  s.front->show(s.model);
  const bool was_terminal = s.terminal != nullptr;
  s.front.reset();
  if (was_terminal) leave_last_screen(s.model);
  for (const std::string& line : s.reports) std::fprintf(stderr, "%s\n", line.c_str());
  s.reports.clear();
  s.scripted = nullptr;
  s.terminal = nullptr;
  s.keys.clear();
}

void close_at_exit() { close_front_end(state()); }

void start(ConsoleState& s, std::unique_ptr<FrontEnd> front) {
  close_front_end(s);
  s.front = std::move(front);
  model_reset(s.model);
  s.model.damaged.set();
  if (!s.exit_hook_set) {
    std::atexit(close_at_exit);
    s.exit_hook_set = true;
  }
}

void start_scripted(ConsoleState& s) {
  auto front = std::make_unique<TranscriptFrontEnd>(-1, -1);
  TranscriptFrontEnd* scripted = front.get();
  start(s, std::move(front));
  s.scripted = scripted;
}

// A console nobody opened has nowhere to show its output or to read keys from: using it
// is a fault of the caller, said at once rather than by output that silently goes nowhere.
ConsoleState& active() {
  ConsoleState& s = state();
  if (!s.front) throw std::logic_error("the console is used before console_open or console_open_scripted");
  return s;
}

void put(ConsoleState& s, std::uint8_t ch) { s.front->written(ch, model_put(s.model, ch)); }

// Appends the guest's keys; false when there is no guest with keys of its own.
bool poll_guest(ConsoleState& s) {
  if (!s.guest) return false;
  std::uint8_t codes[64];
  std::size_t count = 0;
  bool has_keys = s.guest->poll_keys(codes, count, sizeof codes);
  s.keys.insert(s.keys.end(), codes, codes + count);
  return has_keys;
}

void await_key(ConsoleState& s) {
  s.front->show(s.model);
  if (s.guest) s.guest->before_key_wait();
  while (s.keys.empty()) {
    const bool guest_keys = poll_guest(s);
    if (!s.keys.empty()) break;
    if (s.front->wait_keys(s.keys, guest_keys ? GUEST_POLL_MS : -1) == KeyWait::Ended && s.keys.empty()) {
      throw InputEnded();
    }
  }
}

// The last echoed character goes, also when it stands at the end of the row above.
void rub_out_echo() {
  const ScreenModel& model = active().model;
  if (model.column > 1) {
    console_print("\b \b");
    return;
  }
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
  return ClockReading{static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
                      static_cast<std::uint8_t>(local.tm_sec), static_cast<std::uint8_t>(now.tv_nsec / 10000000)};
}

}  // namespace

void console_open(const char* program_name) {
  ConsoleState& s = state();
  close_front_end(s);
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (auto terminal = TerminalFrontEnd::open(program_name)) {
      TerminalFrontEnd* raw = terminal.get();
      start(s, std::move(terminal));
      s.terminal = raw;
      return;
    }
  }
  start(s, std::make_unique<TranscriptFrontEnd>(STDIN_FILENO, STDOUT_FILENO));
}

void console_close() { close_front_end(state()); }

void console_open_scripted(std::string keys) {
  ConsoleState& s = state();
  start_scripted(s);
  s.keys.assign(keys.begin(), keys.end());
}

void console_add_keys(const std::string& keys) {
  ConsoleState& s = active();
  s.keys.insert(s.keys.end(), keys.begin(), keys.end());
}

std::string console_remaining_keys() {
  ConsoleState& s = active();
  return std::string(s.keys.begin(), s.keys.end());
}

std::string console_transcript() {
  ConsoleState& s = active();
  return s.scripted ? s.scripted->transcript.text : std::string();
}

void console_clear_transcript() {
  ConsoleState& s = active();
  if (s.scripted) s.scripted->transcript = Transcript{};
}

void console_set_clock_for_test(std::function<ClockReading()> clock) { state().clock = std::move(clock); }

void console_clear() {
  ConsoleState& s = active();
  model_clear(s.model);
  s.front->left_row();
}

void console_set_text_color(int color) { active().model.text_color = static_cast<std::uint8_t>(color & 0x0F); }

void console_set_background(int color) { active().model.background = static_cast<std::uint8_t>(color & 0x07); }

int console_where_x() { return active().model.column; }

int console_where_y() { return active().model.row; }

void console_goto(int column, int row) {
  ConsoleState& s = active();
  const int old_row = s.model.row;
  model_goto(s.model, column, row);
  if (s.model.row != old_row) s.front->left_row();
}

std::uint64_t console_scroll_count() { return active().model.scrolls; }

void console_putch(std::uint8_t ch) { put(active(), ch); }

void console_puts(const char* text) {
  ConsoleState& s = active();
  for (; *text; ++text) put(s, static_cast<std::uint8_t>(*text));
}

void console_print(const char* text) {
  ConsoleState& s = active();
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
  console_print(text.c_str());
}

int console_getch() {
  ConsoleState& s = active();
  if (s.keys.empty()) await_key(s);
  else if (s.guest) s.guest->key_read_ahead();
  const std::uint8_t code = s.keys.front();
  s.keys.pop_front();
  return code;
}

void console_show() {
  ConsoleState& s = active();
  s.front->show(s.model);
}

bool console_kbhit() {
  ConsoleState& s = active();
  if (!s.keys.empty()) return true;
  s.front->show(s.model);
  poll_guest(s);
  if (s.keys.empty()) s.front->wait_keys(s.keys, 0);
  return !s.keys.empty();
}

// Without a console there are no keys to discard: a picture drawn for a file, with no
// console, discards them between its parts as the window does.
void console_flush_keys() {
  ConsoleState& s = state();
  if (!s.front) return;
  if (!s.front->discard_keys()) return;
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

ClockReading console_time_of_day() {
  ConsoleState& s = state();
  return s.clock ? s.clock() : real_time_of_day();
}

Cell console_cell(int column, int row) {
  if (column < 1 || column > CONSOLE_COLUMNS || row < 1 || row > CONSOLE_ROWS) return Cell{0, 0};
  return active().model.cells[row - 1][column - 1];
}

std::string console_row_text(int row) {
  std::string text;
  if (row < 1 || row > CONSOLE_ROWS) return text;
  for (const Cell& cell : active().model.cells[row - 1]) text += static_cast<char>(cell.ch);
  return text;
}

void console_attach_guest(ConsoleGuest* guest) { state().guest = guest; }

bool console_is_terminal() { return state().terminal != nullptr; }

void console_pause_text() {
  ConsoleState& s = state();
  if (s.terminal) s.terminal->pause_text();
}

void console_resume_text() {
  ConsoleState& s = state();
  if (s.terminal) s.terminal->resume_text(s.model);
}

void console_write_terminal(const char* bytes, std::size_t size) {
  ConsoleState& s = state();
  if (s.terminal) s.terminal->write_raw(bytes, size);
}

void console_terminal_size(int& columns, int& rows, int& pixel_width, int& pixel_height) {
  ConsoleState& s = state();
  if (s.terminal) {
    s.terminal->size(columns, rows, pixel_width, pixel_height);
  } else {
    columns = CONSOLE_COLUMNS;
    rows = CONSOLE_ROWS;
    pixel_width = 0;
    pixel_height = 0;
  }
}

void console_report(const std::string& line) {
  ConsoleState& s = state();
  if (s.terminal && isatty(STDERR_FILENO)) {
    s.reports.push_back(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace platform
