#include "plotter/shell/logo_screen.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/versions.h"
#include "gfx/gfx.h"
#include "gfx/text_mode_guard.h"
#include "platform/console/console.h"
#include "platform/console/c_format.h"
#include "platform/files/regular_file_reader.h"
#include "plotter/logo/logo_layout.h"
#include "prompt/key_wait.h"

namespace plotter {

namespace {

constexpr std::size_t LOGO_FILE_BYTES = LOGO_HEADER_BYTES + LOGO_PALETTE_BYTES + LOGO_WIDTH * LOGO_HEIGHT;

// The bytes of the layout, read before anything is shown so that a file that fails half-way
// shows nothing, as a missing one. A file shorter than the layout reads as 0 past its end,
// so a short picture draws what it holds and the rest in colour 0.
class ByteReader {
 public:
  bool read(const char* path) {
    platform::RegularFileReader file(path);
    if (!file.is_open()) return false;
    for (int byte; bytes_.size() < LOGO_FILE_BYTES && (byte = file.next_byte()) >= 0;)
      bytes_.push_back(static_cast<std::uint8_t>(byte));
    return !file.failed();
  }
  std::uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
  void skip(int count) {
    for (int i = 0; i < count; ++i) next();
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Blue, green, red and a reserved byte per entry, 8-bit components made 6-bit.
void load_palette(ByteReader& bytes) {
  for (int index = 0; index < 256; ++index) {
    const std::uint8_t blue = bytes.next();
    const std::uint8_t green = bytes.next();
    const std::uint8_t red = bytes.next();
    bytes.next();
    gfx_set_palette_entry(static_cast<std::int16_t>(index), red >> 2, green >> 2, blue >> 2);
  }
}

// The rows are stored bottom first.
void draw_picture(ByteReader& bytes) {
  for (int row = LOGO_HEIGHT - 1; row >= 0; --row) {
    const auto y = static_cast<std::int16_t>(LOGO_TOP + row);
    for (int column = 0; column < LOGO_WIDTH; ++column) {
      gfx_set_color(bytes.next());
      gfx_write_pixel(static_cast<std::int16_t>(LOGO_LEFT + column), y);
    }
  }
}

void draw_right_aligned(const std::string& text, std::int16_t y) {
  const auto x = static_cast<std::int16_t>(582 - 8 * static_cast<int>(text.size()));
  gfx_draw_text(x, y, 16, text.c_str());
}

}  // namespace

std::int16_t show_logo() {
  ByteReader bytes;
  if (!bytes.read(LOGO_FILE)) return 1;
  bytes.skip(LOGO_HEADER_BYTES);
  const std::int16_t code = gfx_init_mode(GFX_MODE_640);
  if (code != 0) {
    gfx_print_mode_error(code, false);
    prompt::read_one_key();
    return 1;
  }
  const TextModeGuard text_mode;
  load_palette(bytes);
  gfx_draw_text(260, 240, 15, "Loading bitmap...");
  gfx_show_page(0);  // drawing on the page in view reaches the display when it is presented
  gfx_set_draw_page(1);
  draw_picture(bytes);
  gfx_show_page(1);

  draw_right_aligned(platform::c_format("Version %s", engine::PLOTTER_VERSION), 200);
  draw_right_aligned("March 10, 2001", 216);
  gfx_draw_text(240, 444, 15, "Press any key to continue.");
  gfx_show_page(1);  // the texts too, even when the key was typed ahead
  platform::console_flush_keys();
  prompt::read_one_key();
  return 0;
}

}  // namespace plotter
