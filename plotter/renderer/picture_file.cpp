#include "plotter/renderer/picture_file.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "gfx/gfx.h"
#include "platform/files/file_replace.h"
#include "platform/kit/png_writer.h"
#include "plotter/renderer/screenshot.h"
#include "plotter/renderer/view_geometry.h"

namespace plotter {
namespace {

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
  const int width = view.screenWidth, height = view.screenHeight;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back(gfx_read_pixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)));
  platform::Palette palette{};
  for (int index = 0; index < 256; ++index) {
    platform::Rgb6& c = palette[static_cast<std::size_t>(index)];
    gfx_get_palette_entry(static_cast<std::int16_t>(index), c.r, c.g, c.b);
  }
  std::vector<std::uint8_t> bytes;
  if (!platform::png8_bytes(width, height, pixels.data(), palette, bytes)) return false;
  // Replaced as a whole, and a link at the name is replaced, as the screenshot is.
  const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return platform::replace_file(path.c_str(), file, platform::LinkRule::Replace);
}

}  // namespace

bool write_picture_file(const std::string& path) {
  return names_png(path) ? write_png(path) : write_screenshot(path.c_str());
}

}  // namespace plotter
