// The page drawn inside the terminal with libchafa: as a kitty or sixel image when the
// terminal (as chafa's terminal database reads the environment) can show one, else in
// Unicode symbols with the richest colours it has; scaled to fit the terminal with the
// picture's aspect kept. The console's text screen is paused meanwhile and drawn again
// when the text mode comes back.
#include <chafa.h>

#include <string>
#include <vector>

#include "platform/console/console_guest.h"
#include "platform/kit/display.h"

namespace platform {

namespace {

// Compared as a whole, so a change of the pixel size alone, with the same columns and rows, also
// counts as a resize.
struct TerminalSize {
  int columns = 0, rows = 0, pixel_width = 0, pixel_height = 0;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

TerminalSize terminal_size() {
  TerminalSize size;
  console_terminal_size(size.columns, size.rows, size.pixel_width, size.pixel_height);
  return size;
}

// Real images are preferred to symbols, and kitty to sixels when the terminal has both.
ChafaPixelMode pixel_mode_of(ChafaTermInfo* info) {
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1))
    return CHAFA_PIXEL_MODE_KITTY;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) return CHAFA_PIXEL_MODE_SIXELS;
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

ChafaCanvasMode canvas_mode_of(ChafaTermInfo* info) {
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT))
    return CHAFA_CANVAS_MODE_TRUECOLOR;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256))
    return CHAFA_CANVAS_MODE_INDEXED_240;
  return CHAFA_CANVAS_MODE_INDEXED_16;
}

// Repeats the top two bits at the bottom so that the full range is reached: 63 gives 252 | 3 = 255
// and 32 gives 128 | 2 = 130, while a plain shift would stop at 252.
std::uint8_t widen(std::uint8_t six_bits) {
  return static_cast<std::uint8_t>(six_bits << 2 | six_bits >> 4);
}

std::vector<std::uint8_t> rgb_of_shown_page(const Kit& kit) {
  const auto& pixels = kit_shown_pixels(kit);
  std::vector<std::uint8_t> rgb(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb6& c = kit.palette[pixels[i]];
    rgb[3 * i] = widen(c.r);
    rgb[3 * i + 1] = widen(c.g);
    rgb[3 * i + 2] = widen(c.b);
  }
  return rgb;
}

class TerminalDisplay final : public Display {
 public:
  ~TerminalDisplay() override {
    if (info_) chafa_term_info_unref(info_);
  }

  DisplayKind kind() const override { return DisplayKind::Terminal; }

  std::int16_t start(const Kit&) override {
    if (!console_is_terminal()) return MODE_ERROR_NO_DISPLAY;
    const TerminalSize size = terminal_size();
    if (size.columns <= 0 || size.rows <= 0) return MODE_ERROR_NO_SCREEN_SIZE;
    // Detected once and kept for later starts; the destructor gives up the reference.
    if (!info_) info_ = detect_terminal();
    if (!info_) return MODE_ERROR_CANNOT_SHOW;
    // A graphics mode can be set while another is shown, so start may run twice without a stop;
    // the flag keeps each pause matched by one resume.
    if (!paused_) console_pause_text();
    paused_ = true;
    // The zero size differs from the size just checked, so the next present clears and draws even
    // when the picture is reported as unchanged.
    shown_ = {};
    write("\033[2J\033[H\033[?25l");
    return MODE_OK;
  }

  void present(const Kit& kit, bool changed) override {
    const TerminalSize size = terminal_size();
    if (!changed && size == shown_) return;
    // The picture may cover fewer cells after a resize, and drawing alone would leave parts of the
    // old one around it.
    if (!(size == shown_)) write("\033[2J");
    shown_ = size;
    draw(kit, size);
  }

  void stop() override {
    if (!paused_) return;
    // Colours are reset, the screen cleared and the cursor shown before the console resumes, since
    // it then draws its own text screen.
    write("\033[0m\033[2J\033[H\033[?25h");
    paused_ = false;
    console_resume_text();
  }

  bool poll_keys(std::uint8_t*, std::size_t&, std::size_t) override { return false; }

 private:
  static ChafaTermInfo* detect_terminal() {
    // g_get_environ returns a copy that belongs to the caller, hence the g_strfreev after
    // detection.
    gchar** environment = g_get_environ();
    ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environment);
    g_strfreev(environment);
    return info;
  }

  void draw(const Kit& kit, const TerminalSize& size) {
    if (size.columns <= 0 || size.rows <= 0 || kit.width <= 0) return;
    const ChafaPixelMode pixel_mode = pixel_mode_of(info_);
    // One row is left free so that a picture never scrolls the terminal.
    int width = size.columns, height = size.rows - 1;
    // A cell's size is the terminal's pixels shared among its cells, so 800 pixels over 80 columns
    // give 10. Terminals that report no pixel size are taken to have cells of 10 by 20.
    int cell_width = size.pixel_width > 0 ? size.pixel_width / size.columns : 10;
    int cell_height = size.pixel_height > 0 ? size.pixel_height / size.rows : 20;
    // The division gives 0 when fewer pixels than cells are reported. Both sides are then replaced
    // together, which keeps their ratio sensible and the division below away from zero.
    if (cell_width <= 0 || cell_height <= 0) cell_width = 10, cell_height = 20;
    // Width and height go in as the room available and come back as the canvas size in cells. The
    // cell's own ratio, 0.5 for 10 by 20, corrects for cells that are not square; TRUE lets a
    // small picture grow, FALSE forbids stretching it.
    chafa_calc_canvas_geometry(kit.width, kit.height, &width, &height,
                               float(cell_width) / float(cell_height), TRUE, FALSE);

    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, width, height);
    chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height);
    chafa_canvas_config_set_pixel_mode(config, pixel_mode);
    chafa_canvas_config_set_canvas_mode(config, canvas_mode_of(info_));
    ChafaCanvas* canvas = chafa_canvas_new(config);
    const auto rgb = rgb_of_shown_page(kit);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), kit.width, kit.height,
                                 kit.width * 3);
    GString* printed = chafa_canvas_print(canvas, info_);

    // Starting from the home position lets each picture overwrite the last one in place, without a
    // clear in between.
    std::string out = "\033[H";
    for (gsize i = 0; i < printed->len; ++i) {
      // The terminal is in raw mode: a new row of symbols needs its carriage return.
      if (printed->str[i] == '\n' && pixel_mode == CHAFA_PIXEL_MODE_SYMBOLS) out += '\r';
      out += printed->str[i];
    }
    out += "\033[0m";
    write(out);
    g_string_free(printed, TRUE);
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
  }

  static void write(const std::string& bytes) { console_write_terminal(bytes.data(), bytes.size()); }

  ChafaTermInfo* info_ = nullptr;
  bool paused_ = false;
  TerminalSize shown_;
};

}  // namespace

std::unique_ptr<Display> make_terminal_display() { return std::make_unique<TerminalDisplay>(); }

}  // namespace platform
