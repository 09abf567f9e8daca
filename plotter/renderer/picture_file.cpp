#include "plotter/renderer/picture_file.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "gfx/gfx.h"
#include "platform/files/file_replace.h"
#include "platform/kit/bmp_writer.h"
#include "platform/kit/png_writer.h"

namespace plotter {
namespace {

// The page on screen as the program sees it through the graphics calls: its rows in the
// kit's own memory, top row first, and the palette in use.
struct ShownPage {
  int width = gfx_screen_width();
  int height = gfx_screen_height();
  const std::uint8_t* pixels = gfx_draw_page_pixels();
  platform::Palette palette{};
};

ShownPage read_shown_page() {
  ShownPage page;
  for (int index = 0; index < 256; ++index) {
    platform::Rgb6& c = page.palette[static_cast<std::size_t>(index)];
    gfx_get_palette_entry(static_cast<std::int16_t>(index), c.r, c.g, c.b);
  }
  return page;
}

// A link named like the picture is replaced, never written through: in a shared folder it
// could point at any file of the user's.
constexpr platform::LinkRule PICTURE_LINKS = platform::LinkRule::Replace;

bool replace_with(const char* path, const std::vector<std::uint8_t>& bytes) {
  const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return platform::replace_file(path, file, PICTURE_LINKS);
}

bool names_png(const std::string& path) {
  const std::string suffix = ".png";
  if (path.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char c = path[path.size() - suffix.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != suffix[i]) return false;
  }
  return true;
}

bool write_png(const std::string& path) {
  const ShownPage page = read_shown_page();
  std::vector<std::uint8_t> bytes;
  if (!platform::png8_bytes(page.width, page.height, page.pixels, page.palette, bytes))
    return false;
  return replace_with(path.c_str(), bytes);
}

}  // namespace

bool write_screenshot(const char* path) {
  const ShownPage page = read_shown_page();
  return replace_with(path, platform::bmp8_bytes(page.width, page.height, page.pixels, page.palette));
}

bool write_picture_file(const std::string& path) {
  return names_png(path) ? write_png(path) : write_screenshot(path.c_str());
}

void remove_abandoned_screenshot_temporaries() {
  platform::remove_abandoned_temporaries(SCREENSHOT_FILE, PICTURE_LINKS);
}

}  // namespace plotter
