#include "platform/console/console_state.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/console/cp437.h"

namespace platform {
namespace {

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

void close_at_exit() { close_front_end(console_state()); }

}  // namespace

ConsoleState& console_state() {
  static ConsoleState console;
  return console;
}

// A console nobody opened has nowhere to show its output or to read keys from: using it
// is a fault of the caller, said at once rather than by output that silently goes nowhere.
ConsoleState& active_console() {
  ConsoleState& s = console_state();
  if (!s.front) throw std::logic_error("the console is used before console_open or console_open_scripted");
  return s;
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
  s.editing_line = false;
}

void start_front_end(ConsoleState& s, std::unique_ptr<FrontEnd> front) {
  close_front_end(s);
  s.front = std::move(front);
  model_reset(s.model);
  s.model.damaged.set();
  if (!s.exit_hook_set) {
    std::atexit(close_at_exit);
    s.exit_hook_set = true;
  }
}

bool poll_guest(ConsoleState& s) {
  if (!s.guest) return false;
  std::uint8_t codes[64];
  std::size_t count = 0;
  bool has_keys = s.guest->poll_keys(codes, count, sizeof codes);
  s.keys.insert(s.keys.end(), codes, codes + count);
  return has_keys;
}

}  // namespace platform
