/*
 * Builds 8-bit Windows bitmaps in memory and writes the shown page of a Kit to disk as one.
 * bmp8_head makes the headers and palette, bmp8_pieces lines up views of that head and of the
 * page's rows in file order, and bmp8_bytes joins those pieces, so both forms give the same file.
 * The views own nothing: head and pixels must outlive them.
 */
#include "platform/image/bmp_writer.h"

#include <fstream>

namespace platform {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}

// Low half first, so the value is little-endian on any machine: 1078 is stored as 36 04 00 00 in
// hexadecimal.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// Rounded up to a multiple of 4: a width of 5 gives 8, a width of 8 stays 8.
std::uint32_t stride_of(int width) { return (static_cast<std::uint32_t>(width) + 3) & ~3u; }

// Static, since bmp8_pieces returns views of these bytes; a row is at most 3 short of a multiple
// of 4.
constexpr std::uint8_t PADDING[3] = {};

}  // namespace

std::vector<std::uint8_t> bmp8_head(int width, int height, const Palette& palette) {
  const std::uint32_t image_size = stride_of(width) * height;
  const std::uint32_t offset = 14 + 40 + 4 * 256;
  std::vector<std::uint8_t> out;
  out.reserve(offset);
  out.push_back('B');
  out.push_back('M');
  put32(out, offset + image_size);
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, width);
  // A positive height tells readers that the bottom row comes first, the order bmp8_pieces keeps.
  put32(out, height);
  put16(out, 1);
  put16(out, 8);
  put32(out, 0);
  put32(out, image_size);
  put32(out, 3780);
  put32(out, 3780);
  put32(out, 0);
  put32(out, 0);
  for (const Rgb6& c : palette) {
    out.push_back(c.b << 2);
    out.push_back(c.g << 2);
    out.push_back(c.r << 2);
    out.push_back(0);
  }
  return out;
}

std::vector<std::string_view> bmp8_pieces(int width, int height, const std::uint8_t* pixels,
                                          const std::vector<std::uint8_t>& head) {
  const auto text = [](const std::uint8_t* bytes, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(bytes), size);
  };
  const std::size_t padding = stride_of(width) - static_cast<std::uint32_t>(width);
  std::vector<std::string_view> pieces{text(head.data(), head.size())};
  pieces.reserve(1 + static_cast<std::size_t>(height) * (padding > 0 ? 2 : 1));
  for (int y = height - 1; y >= 0; --y) {
    pieces.push_back(text(pixels + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width)));
    if (padding > 0) pieces.push_back(text(PADDING, padding));
  }
  return pieces;
}

std::vector<std::uint8_t> bmp8_bytes(int width, int height, const std::uint8_t* pixels,
                                     const Palette& palette) {
  const std::vector<std::uint8_t> head = bmp8_head(width, height, palette);
  std::vector<std::uint8_t> out;
  out.reserve(head.size() + stride_of(width) * static_cast<std::size_t>(height));
  for (const std::string_view piece : bmp8_pieces(width, height, pixels, head)) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

bool write_shown_page_bmp(const Kit& kit, const std::string& path) {
  const auto bytes = bmp8_bytes(kit.width, kit.height, kit_shown_pixels(kit).data(), kit.palette);
  // Closed on every way out; a file that cannot be made, written or closed fails the stream.
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closed before the check, because buffered bytes may be written only now and their failure
  // would go unreported.
  file.close();
  return !file.fail();
}

}  // namespace platform
