// The page drawn inside the terminal: as sixel or kitty images where the terminal (or the one
// around tmux) shows them, else in libchafa's block and sextant symbols with the page's text
// written over them as text. GFX_TERMINAL=sixel|kitty|symbols decides instead of asking.
// Images are never enlarged, and after the first only the cell rows that changed are sent.
// The console's text screen is paused while a page is shown. The map (docs/architecture.md,
// step 8 of the pixels' walk) names the file of each part.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/console/console_guest.h"
#include "platform/console/key_decoder.h"
#include "platform/terminal/chafa_library.h"
#include "platform/terminal/display_terminal.h"
#include "platform/terminal/frame_pixels.h"
#include "platform/raster/vga_palette.h"
#include "platform/terminal/kitty_encoder.h"
#include "platform/display/pointer_click.h"
#include "platform/terminal/sixel_encoder.h"
#include "platform/terminal/terminal_multiplexer.h"
#include "platform/terminal/terminal_passthrough.h"
#include "platform/terminal/terminal_pointer.h"
#include "platform/terminal/terminal_query.h"
#include "platform/terminal/terminal_text.h"

extern char** environ;

namespace platform {

namespace {

const ChafaLibrary* chafa = nullptr;

struct TerminalSize {
  int columns = 0, rows = 0, pixel_width = 0, pixel_height = 0;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

TerminalSize terminal_size() {
  TerminalSize size;
  console_terminal_size(size.columns, size.rows, size.pixel_width, size.pixel_height);
  return size;
}

volatile sig_atomic_t continued = 0;
struct sigaction previous_continue;

void on_continue(int signal_number) {
  continued = 1;
  if (previous_continue.sa_handler != SIG_DFL && previous_continue.sa_handler != SIG_IGN &&
      !(previous_continue.sa_flags & SA_SIGINFO))
    previous_continue.sa_handler(signal_number);
}

void watch_continue() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = on_continue;
  action.sa_flags = SA_RESTART;
  sigaction(SIGCONT, &action, &previous_continue);
}

// How sixel and kitty frames reach the terminal: straight, or through tmux to the terminal
// around it, where they are placed at the pane's first cell.
struct FrameRoute {
  bool through_tmux = false;
  int column = 1, row = 1;
};

constexpr int TMUX_ANSWER_TIMEOUT_MS = 500;
constexpr int PASSTHROUGH_ANSWER_TIMEOUT_MS = 200;  // tmux and the terminal around it
// The sixel colour registers of a terminal that does not tell: as many as a page's palette.
constexpr int UNTOLD_COLOUR_REGISTERS = 256;
constexpr int KITTY_IMAGE_ID = 31;
constexpr int KITTY_STRIP_ID = 32;  // a higher id: drawn above the picture

// GFX_TERMINAL's kind of picture; false when it names none (with a note when it is set).
bool named_pixel_mode(ChafaPixelMode& mode, std::string& note) {
  const char* chosen = std::getenv("GFX_TERMINAL");
  const std::string name = chosen ? chosen : "";
  if (name == "sixel") return mode = CHAFA_PIXEL_MODE_SIXELS, true;
  if (name == "kitty") return mode = CHAFA_PIXEL_MODE_KITTY, true;
  if (name == "symbols") return mode = CHAFA_PIXEL_MODE_SYMBOLS, true;
  if (!name.empty()) note = "GFX_TERMINAL=" + name + " is not sixel, kitty or symbols; asking the terminal";
  return false;
}

// Inside tmux the pictures go through to the terminal around it when tmux lets them.
FrameRoute route_through(const OuterTerminal& outer) {
  if (!outer.passthrough) return {};
  return {true, outer.pane_column, outer.pane_row};
}

// GFX_TERMINAL names the kind of picture; otherwise tmux or the terminal is asked. GNU
// screen passes no pictures: symbols there.
ChafaPixelMode choose_pixel_mode(TerminalAnswers& answers, std::string& typed, std::string& note,
                                 FrameRoute& route) {
  const Multiplexer multiplexer = multiplexer_here();
  OuterTerminal outer;
  if (multiplexer == Multiplexer::Tmux) {
    outer = ask_tmux(TMUX_ANSWER_TIMEOUT_MS);
    route = route_through(outer);
    answers.cell_width = outer.cell_width;
    answers.cell_height = outer.cell_height;
  }
  ChafaPixelMode named = CHAFA_PIXEL_MODE_SYMBOLS;
  if (named_pixel_mode(named, note)) return named;
  if (multiplexer == Multiplexer::Screen) return CHAFA_PIXEL_MODE_SYMBOLS;
  if (outer.passthrough && !outer.kitty && !outer.sixel)
    outer.sixel = ask_through_tmux(STDIN_FILENO, PASSTHROUGH_ANSWER_TIMEOUT_MS, typed).sixel;
  if (outer.kitty || outer.sixel) {
    if (outer.passthrough) return outer.kitty ? CHAFA_PIXEL_MODE_KITTY : CHAFA_PIXEL_MODE_SIXELS;
    note = "tmux keeps the pictures from the terminal: \"set -g allow-passthrough on\" in tmux lets them through";
    return CHAFA_PIXEL_MODE_SYMBOLS;
  }
  // What answers here is the terminal, or a tmux that draws sixel itself.
  route = {};
  const TerminalAnswers told =
      ask_terminal(STDIN_FILENO, TERMINAL_QUERY_TIMEOUT_MS, typed, multiplexer == Multiplexer::Tmux);
  if (told.cell_width > 0) answers = told;
  else
    answers.answered = told.answered, answers.sixel = told.sixel, answers.kitty = told.kitty,
    answers.colour_registers = told.colour_registers;
  if (answers.kitty) return CHAFA_PIXEL_MODE_KITTY;
  if (answers.sixel) return CHAFA_PIXEL_MODE_SIXELS;
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

// The largest picture of the page's aspect in the terminal's pixels, one row left free so
// that a picture never scrolls the terminal; never larger than the page.
void frame_size(const Kit& kit, int columns, int rows, int cell_width, int cell_height, int& width,
                int& height) {
  const int area_width = columns * cell_width, area_height = (rows - 1) * cell_height;
  width = kit.width;
  height = kit.height;
  if (width <= area_width && height <= area_height) return;
  const Placement fitted = place_picture(kit.width, kit.height, area_width, area_height);
  width = fitted.width;
  height = fitted.height;
}

ChafaCanvasMode canvas_mode_of(ChafaTermInfo* info) {
  if (chafa->chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT))
    return CHAFA_CANVAS_MODE_TRUECOLOR;
  if (chafa->chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256))
    return CHAFA_CANVAS_MODE_INDEXED_240;
  return CHAFA_CANVAS_MODE_INDEXED_16;
}

// The terminal as chafa's database knows it from the environment, with the image
// sequences filled in from chafa's fallback, since the answers may promise images the
// database does not know this terminal for.
ChafaTermInfo* detect_terminal() {
  ChafaTermDb* db = chafa->chafa_term_db_get_default();
  ChafaTermInfo* info = chafa->chafa_term_db_detect(db, environ);
  ChafaTermInfo* fallback = chafa->chafa_term_db_get_fallback_info(db);
  chafa->chafa_term_info_supplement(info, fallback);
  chafa->chafa_term_info_unref(fallback);
  return info;
}

// The colours the page's text is written in, as rich as the picture's.
TerminalColors text_colors_of(ChafaCanvasMode canvas_mode) {
  if (canvas_mode == CHAFA_CANVAS_MODE_TRUECOLOR) return TerminalColors::Direct;
  if (canvas_mode == CHAFA_CANVAS_MODE_INDEXED_240) return TerminalColors::Indexed256;
  return TerminalColors::Indexed16;
}

std::vector<std::uint8_t> rgb_of_shown_page(const Kit& kit) {
  const auto& pixels = kit_shown_pixels(kit);
  std::vector<std::uint8_t> rgb(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb6& c = kit.palette[pixels[i]];
    rgb[3 * i] = widen_component(c.r);
    rgb[3 * i + 1] = widen_component(c.g);
    rgb[3 * i + 2] = widen_component(c.b);
  }
  return rgb;
}

// The rows of a frame height rows high that take in the changed page rows, widened to whole
// cells of cell_height rows, with a row to spare: a shrunk row j takes in page rows
// [j page_height / height, (j + 1) page_height / height).
void changed_cell_rows(const PageChanges& changes, int page_height, int height, int cell_height, int& first,
                       int& end) {
  const std::int64_t n = page_height, m = height;
  const int out_first = int(std::int64_t(changes.first_row) * m / n);
  const int out_end = int(std::min<std::int64_t>(m, (std::int64_t(changes.end_row) * m + n - 1) / n + 1));
  first = out_first / cell_height * cell_height;
  end = std::min(height, (out_end + cell_height - 1) / cell_height * cell_height);
}

// Where the last picture lies: from the terminal's first cell, width x height in units of
// which a cell is cell_width x cell_height (pixels for sixel and kitty, cells for symbols).
struct PictureArea {
  int width = 0, height = 0, cell_width = 1, cell_height = 1;
};

// The page pixel under the middle of terminal cell (column, row), from 0; false off the picture.
bool page_point_of_cell(const Kit& kit, const PictureArea& area, int column, int row, int& x, int& y) {
  const double middle_x = (column + 0.5) * area.cell_width, middle_y = (row + 0.5) * area.cell_height;
  if (column < 0 || row < 0 || middle_x >= area.width || middle_y >= area.height) return false;
  x = int(middle_x * kit.width / area.width);
  y = int(middle_y * kit.height / area.height);
  return true;
}

class TerminalDisplay final : public Display {
 public:
  ~TerminalDisplay() override {
    if (info_) chafa->chafa_term_info_unref(info_);
  }

  std::int16_t start(const Kit&, std::string& why) override {
    if (!console_is_terminal()) {
      why = "no terminal picture: standard input and output are not a terminal";
      return MODE_ERROR_NO_DISPLAY;
    }
    const TerminalSize size = terminal_size();
    if (size.columns <= 0 || size.rows <= 0) {
      why = "no terminal picture: the terminal does not tell its size";
      return MODE_ERROR_NO_SCREEN_SIZE;
    }
    std::string reason;
    if (!chafa) chafa = chafa_library(reason);
    if (!chafa) {
      why = "no terminal picture: " + reason;
      return MODE_ERROR_CANNOT_SHOW;
    }
    if (!info_) {
      info_ = detect_terminal();
      std::string typed;
      pixel_mode_ = choose_pixel_mode(answers_, typed, why, route_);
      decoder_feed(decoder_, reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size(), typed_keys_);
      decoder_finish(decoder_, typed_keys_);
    }
    watch_continue();
    continued = 0;
    if (!paused_) console_pause_text();
    paused_ = true;
    shown_ = {};
    area_ = {};
    texts_.clear();
    clicks_.start();
    write("\033[2J\033[H\033[?25l");
    start_pointer();
    return MODE_OK;
  }

  void present(const Kit& kit, const PageChanges& changes) override {
    const TerminalSize size = terminal_size();
    if (changes.empty() && size == shown_) return;
    if (pixel_mode_ != CHAFA_PIXEL_MODE_SYMBOLS && size == shown_) return draw_pixels(kit, size, &changes);
    draw(kit, size);
  }

  void stop() override {
    if (!paused_) return;
    // The images go too.
    if (pixel_mode_ == CHAFA_PIXEL_MODE_KITTY) send_frame(kitty_delete(KITTY_STRIP_ID) + kitty_delete(KITTY_IMAGE_ID));
    strip_shown_ = false;
    write("\033[0m\033[2J\033[H\033[?25h");
    paused_ = false;
    typed_keys_.clear();
    stop_pointer();
    console_resume_text();
  }

  void key_wait_begins() override { waiting_ = true; }

  // A drag and the wheel come as the turning keys, as in the window. The picture is drawn
  // again when the terminal changes size and when the program comes back from a stop.
  bool poll_keys(const Kit& kit, std::uint8_t* codes, std::size_t& count, std::size_t capacity) override {
    while (count < capacity && !typed_keys_.empty()) {
      codes[count++] = typed_keys_.front();
      typed_keys_.pop_front();
    }
    pointer_keys(kit, codes, count, capacity);
    const TerminalSize size = terminal_size();
    if (paused_ && (continued || !(size == shown_))) {
      continued = 0;
      draw(kit, size);
    }
    return true;
  }

  // Each click comes as a key, with the page pixel under the middle of the clicked cell.
  void report_clicks() override { clicks_.turn_on(); }
  bool click_position(int& x, int& y) const override { return clicks_.position(x, y); }

 private:
  void draw(const Kit& kit, const TerminalSize& size) {
    if (!(size == shown_)) write("\033[2J");
    shown_ = size;
    if (size.columns <= 0 || size.rows <= 0 || kit.width <= 0) return;
    if (pixel_mode_ != CHAFA_PIXEL_MODE_SYMBOLS) return draw_pixels(kit, size, nullptr);
    draw_symbols(kit, size);
  }

  // Blocks and sextants by chafa; the page's text is written as characters over them, on
  // its boxes emptied of glyphs.
  void draw_symbols(const Kit& kit, const TerminalSize& size) {
    // One row is left free so that a picture never scrolls the terminal.
    int width = size.columns, height = size.rows - 1;
    int cell_width = 0, cell_height = 0;
    cell_size(size, cell_width, cell_height);
    chafa->chafa_calc_canvas_geometry(kit.width, kit.height, &width, &height,
                                      float(cell_width) / float(cell_height), TRUE, FALSE);

    ChafaCanvasConfig* config = chafa->chafa_canvas_config_new();
    chafa->chafa_canvas_config_set_geometry(config, width, height);
    chafa->chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height);
    chafa->chafa_canvas_config_set_pixel_mode(config, pixel_mode_);
    chafa->chafa_canvas_config_set_canvas_mode(config, canvas_mode_of(info_));
    // Blocks and sextants draw pictures best; borders and diagonals make them noisy.
    ChafaSymbolMap* symbols = chafa->chafa_symbol_map_new();
    chafa->chafa_symbol_map_add_by_tags(
        symbols, ChafaSymbolTags(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SEXTANT));
    chafa->chafa_canvas_config_set_symbol_map(config, symbols);
    ChafaCanvas* canvas = chafa->chafa_canvas_new(config);
    const TextGrid grid{width, height, size.columns};
    texts_ = place_text(kit, grid);
    area_ = {width, height, 1, 1};
    auto rgb = rgb_of_shown_page(kit);
    cover_placed_text(texts_, kit, rgb);
    chafa->chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), kit.width, kit.height,
                                        kit.width * 3);
    GString* printed = chafa->chafa_canvas_print(canvas, info_);

    std::string out = "\033[H";
    for (gsize i = 0; i < printed->len; ++i) {
      // The terminal is in raw mode: a new row of symbols needs its carriage return.
      if (printed->str[i] == '\n') out += '\r';
      out += printed->str[i];
    }
    out += text_sequences(texts_, grid, kit.palette, text_colors_of(canvas_mode_of(info_)), page_background(kit));
    out += "\033[0m";
    write(out);
    chafa->g_string_free(printed, TRUE);
    chafa->chafa_canvas_unref(canvas);
    chafa->chafa_symbol_map_unref(symbols);
    chafa->chafa_canvas_config_unref(config);
  }

  // A cell's pixels as the terminal tells them, 0 where it does not.
  void told_cell_size(const TerminalSize& size, int& width, int& height) const {
    width = size.pixel_width > 0 && size.columns > 0 ? size.pixel_width / size.columns : answers_.cell_width;
    height = size.pixel_height > 0 && size.rows > 0 ? size.pixel_height / size.rows : answers_.cell_height;
  }

  // The told size, or a common one where the terminal tells none.
  void cell_size(const TerminalSize& size, int& cell_width, int& cell_height) const {
    told_cell_size(size, cell_width, cell_height);
    if (cell_width <= 0 || cell_height <= 0) cell_width = 10, cell_height = 20;
  }

  // Sixel or kitty, from the page's own indexes and palette, shrunk to fit. With
  // changes, only the rows of whole cells that hold them go, over the picture already shown
  // (in kitty as an image of its own, above the picture): the notice the window shows
  // while it draws the next picture costs a strip, not a picture.
  void draw_pixels(const Kit& kit, const TerminalSize& size, const PageChanges* changes) {
    int cell_width = 0, cell_height = 0, width = 0, height = 0;
    cell_size(size, cell_width, cell_height);
    frame_size(kit, size.columns, size.rows, cell_width, cell_height, width, height);
    area_ = {width, height, cell_width, cell_height};
    int first = 0, end = height;
    // A second kitty strip would uncover the first one's rows: the whole picture instead.
    if (changes && !(strip_shown_ && pixel_mode_ == CHAFA_PIXEL_MODE_KITTY))
      changed_cell_rows(*changes, kit.height, height, cell_height, first, end);
    const bool strip = first > 0 || end < height;
    const int id = strip ? KITTY_STRIP_ID : KITTY_IMAGE_ID;
    const bool kitty = pixel_mode_ == CHAFA_PIXEL_MODE_KITTY;
    const int registers = answers_.colour_registers > 0 ? answers_.colour_registers : UNTOLD_COLOUR_REGISTERS;
    frame_.take(kit, width, height, first, end, kitty ? MOST_CHOSEN_COLOURS : registers);
    const int cell_row = first / cell_height;
    if (!kitty) return send_frame(sixel_image(width, end - first, frame_.pixels(), frame_.palette()), cell_row);
    const std::string old_strip = strip_shown_ ? kitty_delete(KITTY_STRIP_ID) : "";
    strip_shown_ = strip;
    send_frame(old_strip + kitty_image(width, end - first, frame_.pixels(), frame_.palette(), id), cell_row);
  }

  // At the start of the given cell row, on the screen or in the pane in the terminal around
  // tmux.
  void send_frame(const std::string& frame, int cell_row = 0) {
    const auto place = [](int row, int column) {
      return "\033[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    };
    // Cut off, a frame is ended by its string terminator; through tmux, by that one
    // doubled inside the wrapper and then the wrapper's own.
    if (!route_.through_tmux) return console_write_picture(place(cell_row + 1, 1) + frame, "\033\\");
    console_write_picture(place(cell_row + 1, 1) + tmux_passthrough(place(route_.row + cell_row, route_.column) + frame),
                          "\033\033\\\033\\");
  }

  static void write(const std::string& bytes) { console_write_terminal(bytes.data(), bytes.size()); }

  void start_pointer() {
    pointer_.clear();
    waiting_ = false;
    console_report_pointer(true);
  }

  void stop_pointer() {
    console_report_pointer(false);
    pointer_.clear();
  }

  // The reports gathered into steps; a step goes out only when the program waits for a key
  // (not when it drops the keys typed ahead), and one per wait, as the window's do. A click
  // goes out as a key does.
  void pointer_keys(const Kit& kit, std::uint8_t* codes, std::size_t& count, std::size_t capacity) {
    int cell_width = 0, cell_height = 0;
    told_cell_size(terminal_size(), cell_width, cell_height);
    for (PointerReport report; console_take_pointer(report);) {
      pointer_.report(report, cell_width, cell_height);
      int column = 0, row = 0, x = 0, y = 0;
      if (pointer_.take_click(column, row) && page_point_of_click(kit, column - 1, row - 1, x, y))
        clicks_.clicked(x, y);
    }
    clicks_.put(codes, count, capacity);
    if (!waiting_ || count >= capacity) return;
    if (const std::uint8_t key = pointer_.take()) {
      codes[count++] = key;
      waiting_ = false;
    }
  }

  // Symbols show the page's text one character a cell, wherever the picture's scale puts
  // the rest: a click on a character is on the page cell that holds it.
  bool page_point_of_click(const Kit& kit, int column, int row, int& x, int& y) const {
    return page_point_of_text(texts_, column, row, x, y) || page_point_of_cell(kit, area_, column, row, x, y);
  }

  ChafaTermInfo* info_ = nullptr;
  ChafaPixelMode pixel_mode_ = CHAFA_PIXEL_MODE_SYMBOLS;
  TerminalAnswers answers_;
  FrameRoute route_;
  bool strip_shown_ = false;  // a kitty strip lies over the picture
  FramePixels frame_;
  KeyDecoder decoder_;
  std::deque<std::uint8_t> typed_keys_;  // keys typed while the terminal was asked
  bool paused_ = false;
  TerminalSize shown_;
  TerminalPointer pointer_;
  bool waiting_ = false;  // the program waits for a key and has had no step yet
  PictureArea area_;
  std::vector<PlacedText> texts_;  // the text written over the last picture of symbols
  ClickKeys clicks_;
};

}  // namespace

std::unique_ptr<Display> make_terminal_display(const std::string&) { return std::make_unique<TerminalDisplay>(); }

bool terminal_display_available() { return console_is_terminal(); }

}  // namespace platform
