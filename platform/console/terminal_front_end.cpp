// Terminal capabilities used: the alternate screen (smcup/rmcup), cursor visibility
// (cnorm/civis), colours (setaf/setab through colour pairs) and the bell, all through
// ncursesw, from the terminal's own terminfo entry or, without one, the built-in ANSI
// description; the input is read as raw bytes and decoded by the key decoder. Mouse
// reports, which terminfo does not describe, are asked for by their xterm modes while a
// graphics display wants them: CSI ? 1002 h (motion while a button is held) and
// CSI ? 1006 h (the SGR form, any cell size); turned off by every way out.
#include "platform/console/terminal_front_end.h"

#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/descriptor_io.h"
#include "platform/base/dos_colors.h"
#include "platform/console/builtin_terminfo.h"
#include "platform/console/cp437.h"
#include "platform/console/terminal_signals.h"

namespace platform {
namespace {

SCREEN* screen = nullptr;
termios original_modes;

// The most cells the front end passes on. The screens draw 80 x 25, and a picture in the
// terminal needs no more to show the largest page whole; a terminal may say it is of any
// 16-bit size, which the terminal library cannot hold (it crashes, or takes gigabytes).
constexpr int MOST_TERMINAL_COLUMNS = 512;
constexpr int MOST_TERMINAL_ROWS = 256;

// A told size within the most, its cells' pixels kept.
winsize within_most(winsize told) {
  auto cut = [](unsigned short& cells, unsigned short& pixels, int most) {
    if (cells <= most) return;
    pixels = static_cast<unsigned short>(long(pixels) * most / cells);
    cells = static_cast<unsigned short>(most);
  };
  cut(told.ws_col, told.ws_xpixel, MOST_TERMINAL_COLUMNS);
  cut(told.ws_row, told.ws_ypixel, MOST_TERMINAL_ROWS);
  return told;
}

bool told_size(winsize& size) {
  winsize told{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &told) != 0 || told.ws_row == 0 || told.ws_col == 0) return false;
  size = within_most(told);
  return true;
}

// The terminal library reads the size itself when it starts, and LINES and COLUMNS before
// the terminal: a size larger than the most reaches it through them, for its start only.
class StartSize {
 public:
  StartSize() {
    winsize real{}, kept{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &real) != 0 || !told_size(kept)) return;
    if (kept.ws_row == real.ws_row && kept.ws_col == real.ws_col) return;
    hold("LINES", kept.ws_row, lines_);
    hold("COLUMNS", kept.ws_col, columns_);
    held_ = true;
  }
  ~StartSize() {
    if (!held_) return;
    give_back("LINES", lines_);
    give_back("COLUMNS", columns_);
  }
  StartSize(const StartSize&) = delete;
  StartSize& operator=(const StartSize&) = delete;

 private:
  struct Saved {
    bool set = false;
    std::string value;
  };
  static void hold(const char* name, int cells, Saved& saved) {
    if (const char* value = std::getenv(name)) saved = {true, value};
    setenv(name, std::to_string(cells).c_str(), 1);
  }
  static void give_back(const char* name, const Saved& saved) {
    if (saved.set) setenv(name, saved.value.c_str(), 1);
    else unsetenv(name);
  }
  bool held_ = false;
  Saved lines_, columns_;
};

const std::string POINTER_ON = "\033[?1002h\033[?1006h";
const std::string POINTER_OFF = "\033[?1006l\033[?1002l";

// How colour attributes reach this terminal: 16 colours, 8 colours with bold for the
// bright ones, or none at all (then a coloured background shows as reverse video).
enum class ColorDepth { Sixteen, Eight, None };
ColorDepth depth = ColorDepth::None;

// Pair 0 stays the terminal's own default colours, which may be anything, so every DOS
// colour pair gets a pair of its own from 1 on. A terminal with one pair too few (64, as
// plain xterm has) shows light grey on light grey as black on light grey.
short pair_number(int text, int background) {
  const int texts = depth == ColorDepth::Sixteen ? 16 : 8;
  int pair = 1 + background * texts + (text % texts);
  if (pair >= COLOR_PAIRS) pair = 1 + background * texts;
  return static_cast<short>(pair);
}

void set_up_colors() {
  depth = ColorDepth::None;
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 16 && COLOR_PAIRS > 8 * 16) {
    depth = ColorDepth::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
    depth = ColorDepth::Eight;
  } else {
    return;
  }
  const int texts = depth == ColorDepth::Sixteen ? 16 : 8;
  for (int background = 0; background < 8; ++background) {
    for (int text = 0; text < texts; ++text) {
      const short pair = pair_number(text, background);
      if (pair != 1 + background * texts + text) continue;  // no pair of its own
      init_pair(pair, static_cast<short>(dos_to_ansi(text)), static_cast<short>(dos_to_ansi(background)));
    }
  }
}

void cell_to_cchar(const Cell& cell, cchar_t& out) {
  const int text = cell.attribute & 15;
  const int background = (cell.attribute >> 4) & 7;
  attr_t attributes = A_NORMAL;
  short pair = 0;
  if (depth == ColorDepth::None) {
    if (background != 0) attributes |= A_REVERSE;
    if (text >= 8) attributes |= A_BOLD;
  } else {
    pair = pair_number(text, background);
    if (depth == ColorDepth::Eight && text >= 8) attributes |= A_BOLD;
  }
  const wchar_t glyph[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), 0};
  setcchar(&out, glyph, attributes, pair, nullptr);
}

// Characters follow the user's locale (only LC_CTYPE: numbers keep their point). Without a
// UTF-8 locale no box line could be shown; terminals today take UTF-8 regardless, so C.UTF-8
// stands in.
void choose_character_locale() {
  setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (std::strcmp(codeset, "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");
}

void append_capability(std::string& out, const char* name) {
  char* value = tigetstr(name);
  if (value != nullptr && value != reinterpret_cast<char*>(-1)) out += value;
}

// Raw keys: no echo, no line editing, CR kept as CR, no flow control; Ctrl-C still signals.
void set_key_modes() {
  cbreak();
  noecho();
  nonl();
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  def_prog_mode();
}

// The terminal's own description, or ours when the database has none for it: the screen
// stays full-screen, and one line says why the terminal type was not used. A terminal that
// cannot place the cursor gets the plain line output, also with a line saying why.
SCREEN* start_screen(const char* program_name) {
  const StartSize size;
  const char* name = program_name ? program_name : "program";
  const char* type = std::getenv("TERM");
  switch (terminal_own_description()) {
    case OwnDescription::Usable:
      return newterm(nullptr, stdout, stdin);
    case OwnDescription::CannotPlaceCursor:
      std::fprintf(stderr, "%s: the terminal type \"%s\" cannot place the cursor; plain line output\n", name, type);
      return nullptr;
    case OwnDescription::Missing:
      break;
  }
  const std::string cause = type == nullptr || *type == '\0'
                                ? std::string("TERM is not set")
                                : "no terminfo entry for TERM \"" + std::string(type) + "\"";
  // Said before the screen mode starts, so that it stays on the terminal's main screen.
  std::fprintf(stderr, "%s: %s; using a built-in ANSI description\n", name, cause.c_str());
  SCREEN* ours = newterm_builtin(stdout, stdin);
  if (ours == nullptr) std::fprintf(stderr, "%s: the built-in description failed too; plain line output\n", name);
  return ours;
}

}  // namespace

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::open(const char* program_name) {
  if (screen != nullptr) return nullptr;
  choose_character_locale();
  if (tcgetattr(STDIN_FILENO, &original_modes) != 0) return nullptr;
  // Ours before ncurses starts, so that it leaves the signals to us.
  terminal_signals_install(original_modes, "");
  screen = start_screen(program_name);
  if (screen == nullptr) {
    terminal_signals_remove();
    return nullptr;
  }
  // Turning off what was never on is harmless, so every way out turns the reports off.
  std::string leave = POINTER_OFF;
  append_capability(leave, "sgr0");
  append_capability(leave, "cnorm");
  append_capability(leave, "rmcup");
  terminal_signals_install(original_modes, leave);
  set_key_modes();
  typeahead(-1);  // keys waiting must not cut a screen update short: we read them ourselves
  set_up_colors();
  curs_set(1);
  std::unique_ptr<TerminalFrontEnd> front(new TerminalFrontEnd(program_name ? program_name : "program"));
  return front;
}

TerminalFrontEnd::TerminalFrontEnd(std::string program_name) : program_name_(std::move(program_name)) {
  input_.fd = STDIN_FILENO;
}

TerminalFrontEnd::~TerminalFrontEnd() {
  report_pointer(false);
  endwin();
  delscreen(screen);
  screen = nullptr;
  tcsetattr(STDIN_FILENO, TCSANOW, &original_modes);
  terminal_signals_remove();
}

void TerminalFrontEnd::written(std::uint8_t, const PutEffect& effect) {
  if (effect.bell) bell_pending_ = true;
}

void TerminalFrontEnd::left_row() {}

bool TerminalFrontEnd::fits() const { return COLS >= CONSOLE_COLUMNS && LINES >= FEWEST_TERMINAL_ROWS; }

void TerminalFrontEnd::draw_notice() {
  erase();
  mvprintw(0, 0, "%s needs a terminal of at least %d x %d; this one is %d x %d.", program_name_.c_str(),
           CONSOLE_COLUMNS, FEWEST_TERMINAL_ROWS, COLS, LINES);
  mvprintw(1, 0, "Please enlarge it.");
  refresh();
}

// Rows outside the band are not drawn; moving the band draws all of it again.
void TerminalFrontEnd::draw_rows(ScreenModel& model) {
  const Viewport view = viewport_for(LINES, model.row);
  if (view != view_) redraw_all_ = true;
  view_ = view;
  cchar_t row_cells[CONSOLE_COLUMNS];
  for (int line = 0; line < view_.rows; ++line) {
    const int row = view_.top - 1 + line;
    if (!redraw_all_ && !model.damaged.test(row)) continue;
    for (int column = 0; column < CONSOLE_COLUMNS; ++column) cell_to_cchar(model.cells[row][column], row_cells[column]);
    mvadd_wchnstr(line, 0, row_cells, CONSOLE_COLUMNS);
  }
  model.damaged.reset();
  redraw_all_ = false;
}

void TerminalFrontEnd::show(ScreenModel& model) {
  last_model_ = &model;
  if (bell_pending_) {
    beep();
    bell_pending_ = false;
  }
  if (paused_) return;
  if (!fits()) {
    draw_notice();
    redraw_all_ = true;
    return;
  }
  if (redraw_all_) erase();
  draw_rows(model);
  move(model.row - view_.top, model.column - 1);
  refresh();
}

void TerminalFrontEnd::handle_resize() {
  terminal_signals_take_resize();
  winsize size{};
  if (told_size(size)) resizeterm(size.ws_row, size.ws_col);
  redraw_all_ = true;
  clearok(curscr, TRUE);
  if (last_model_) show(*last_model_);
}

KeyWait TerminalFrontEnd::wait_keys(std::deque<std::uint8_t>& codes, int timeout_ms) {
  const int wake_fd = terminal_signals_resize_fd();
  for (;;) {
    InputWait result;
    if (fits() || paused_) {
      result = input_wait(input_, codes, timeout_ms, wake_fd);
    } else {
      // Too small to show the screen: keys wait in the terminal until it has grown.
      pollfd wake{wake_fd, POLLIN, 0};
      result = poll(&wake, 1, timeout_ms) > 0 ? InputWait::Woken : InputWait::Timeout;
    }
    drop_unwanted_reports();
    switch (result) {
      case InputWait::Keys: return KeyWait::Keys;
      case InputWait::Ended: return KeyWait::Ended;
      case InputWait::Timeout: return KeyWait::Timeout;
      case InputWait::Woken:
        handle_resize();
        if (timeout_ms >= 0) return KeyWait::Timeout;
        break;
    }
  }
}

bool TerminalFrontEnd::discard_keys() {
  input_drain(input_);
  drop_unwanted_reports();
  return true;
}

// Reports on a text screen mean nothing; they must not wait for the next graphics screen.
void TerminalFrontEnd::drop_unwanted_reports() {
  if (!pointer_on_) input_.decoder.pointer.clear();
}

void TerminalFrontEnd::pause_text() {
  if (paused_) return;
  if (last_model_) show(*last_model_);
  paused_ = true;
  erase();
  curs_set(0);
  refresh();
}

void TerminalFrontEnd::resume_text(ScreenModel& model) {
  if (!paused_) return;
  paused_ = false;
  curs_set(1);
  redraw_all_ = true;
  clearok(curscr, TRUE);
  show(model);
}

void TerminalFrontEnd::report_pointer(bool on) {
  if (on == pointer_on_) return;
  pointer_on_ = on;
  write_raw(on ? POINTER_ON.data() : POINTER_OFF.data(), on ? POINTER_ON.size() : POINTER_OFF.size());
  if (on) terminal_signals_around_stop(POINTER_OFF, POINTER_ON);
  else terminal_signals_around_stop("", "");
  input_.decoder.pointer.clear();
}

bool TerminalFrontEnd::take_pointer(PointerReport& report) {
  std::deque<PointerReport>& reports = input_.decoder.pointer;
  if (reports.empty()) return false;
  report = reports.front();
  reports.pop_front();
  return true;
}

void TerminalFrontEnd::write_raw(const char* bytes, std::size_t size) {
  write_fully(STDOUT_FILENO, bytes, size);
}

void TerminalFrontEnd::write_picture(const char* bytes, std::size_t size, const std::string& closing) {
  sigset_t stop, before;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_BLOCK, &stop, &before);
  terminal_signals_picture_begins(closing);
  write_fully(STDOUT_FILENO, bytes, size);
  terminal_signals_picture_ends();
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void TerminalFrontEnd::size(int& columns, int& rows, int& pixel_width, int& pixel_height) const {
  winsize size{};
  if (told_size(size)) {
    columns = size.ws_col;
    rows = size.ws_row;
    pixel_width = size.ws_xpixel;
    pixel_height = size.ws_ypixel;
  } else {
    columns = COLS;
    rows = LINES;
    pixel_width = 0;
    pixel_height = 0;
  }
}

}  // namespace platform
