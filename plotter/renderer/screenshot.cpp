/*
 * Builds a whole 8-bit bitmap in memory, headers, then palette, then pixels, and hands it to
 * replace_file in one piece. The put functions append to one byte vector, so the order of their
 * calls is the layout of the file, and the first two parts must fill exactly PIXEL_OFFSET bytes.
 */
#include "plotter/renderer/screenshot.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "gfx/gfx.h"
#include "platform/files/file_replace.h"
#include "plotter/renderer/view_geometry.h"

namespace plotter {

namespace {

constexpr std::uint32_t HEADERS_SIZE = 54;
// 54 header bytes and 256 palette entries of 4 bytes each: the pixels start at byte 1078.
constexpr std::uint32_t PIXEL_OFFSET = HEADERS_SIZE + 256 * 4;
constexpr std::uint32_t PIXELS_PER_METRE = 3780;

// Low byte first, whatever the machine's own order: 0x1234 goes out as 0x34, 0x12.
void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, static_cast<std::uint16_t>(value));
  put16(out, static_cast<std::uint16_t>(value >> 16));
}

void put_headers(std::vector<std::uint8_t>& out, std::uint32_t width, std::uint32_t height) {
  out.push_back('B');
  out.push_back('M');
  // Counts no row padding, and put_pixels writes none: the format allows that only for widths
  // divisible by four, such as 640.
  put32(out, PIXEL_OFFSET + width * height);
  put16(out, 0);
  put16(out, 0);
  put32(out, PIXEL_OFFSET);
  put32(out, 40);
  put32(out, width);
  put32(out, height);  // positive: bottom row first
  put16(out, 1);
  put16(out, 8);
  put32(out, 0);
  put32(out, width * height);
  put32(out, PIXELS_PER_METRE);
  put32(out, PIXELS_PER_METRE);
  // Zero colours used stands for the full 256 of an 8-bit bitmap.
  put32(out, 0);
  put32(out, 0);
}

void put_palette(std::vector<std::uint8_t>& out) {
  for (int index = 0; index < 256; ++index) {
    std::uint8_t r = 0, g = 0, b = 0;
    gfx_get_palette_entry(static_cast<std::int16_t>(index), r, g, b);
    // The kit's 6-bit levels become 8-bit ones, blue first as the format wants: 63 gives 252.
    out.push_back(static_cast<std::uint8_t>(b * 4));
    out.push_back(static_cast<std::uint8_t>(g * 4));
    out.push_back(static_cast<std::uint8_t>(r * 4));
    out.push_back(0);
  }
}

void put_pixels(std::vector<std::uint8_t>& out, int width, int height) {
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x)
      out.push_back(gfx_read_pixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)));
}

}  // namespace

bool write_screenshot(const char* path) {
  int width = view.screenWidth, height = view.screenHeight;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(PIXEL_OFFSET + static_cast<std::size_t>(width) * height);
  put_headers(bytes, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
  put_palette(bytes);
  put_pixels(bytes, width, height);

  // A link named like the shot is replaced, never written through: in a shared folder it
  // could point at any file of the user's.
  const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return platform::replace_file(path, file, platform::LinkRule::Replace);
}

}  // namespace plotter
