// What a graphics display shares of the console: its keys, the terminal, and standard
// error while the terminal's full screen is in use.
#include "platform/console/console_guest.h"

#include <unistd.h>

#include <cstdio>

#include "platform/console/console_state.h"

namespace platform {

// The pointer is kept, not owned: detach the guest before it is destroyed, as key waits and key
// tests call it.
void console_attach_guest(ConsoleGuest* guest) { console_state().guest = guest; }

bool console_is_terminal() { return console_state().terminal != nullptr; }

void console_pause_text() {
  ConsoleState& s = console_state();
  if (s.terminal) s.terminal->pause_text();
}

// Text written during the pause still went into the model, so the redraw from it includes that
// text.
void console_resume_text() {
  ConsoleState& s = console_state();
  if (s.terminal) s.terminal->resume_text(s.model);
}

void console_write_terminal(const char* bytes, std::size_t size) {
  ConsoleState& s = console_state();
  if (s.terminal) s.terminal->write_raw(bytes, size);
}

void console_write_picture(const std::string& bytes, const std::string& closing) {
  ConsoleState& s = console_state();
  if (s.terminal) s.terminal->write_picture(bytes.data(), bytes.size(), closing);
}

// Without a terminal the size is the model's 80 by 25 and the pixel sizes are 0, so check them
// before dividing by them.
void console_terminal_size(int& columns, int& rows, int& pixel_width, int& pixel_height) {
  ConsoleState& s = console_state();
  if (s.terminal) {
    s.terminal->size(columns, rows, pixel_width, pixel_height);
  } else {
    columns = CONSOLE_COLUMNS;
    rows = CONSOLE_ROWS;
    pixel_width = 0;
    pixel_height = 0;
  }
}

void console_report_pointer(bool on) {
  ConsoleState& s = console_state();
  if (s.terminal) s.terminal->report_pointer(on);
}

// Without a terminal, report is left untouched.
bool console_take_pointer(PointerReport& report) {
  ConsoleState& s = console_state();
  return s.terminal && s.terminal->take_pointer(report);
}

// Held lines are printed in order by close_front_end, after the front end is gone and the last
// screen's text is written. With standard error sent to a file, a line is written at once even in
// full screen.
void console_report(const std::string& line) {
  ConsoleState& s = console_state();
  if (s.terminal && isatty(STDERR_FILENO)) {
    s.reports.push_back(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace platform
