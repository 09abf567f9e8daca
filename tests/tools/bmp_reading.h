#pragma once
// Reading back the 8-bit bitmaps that page dumps and LOGO.BMP are made of.
#include <cstdint>
#include <string>
#include <vector>

namespace test_tools {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> palette;  // 256 x blue, green, red, 0
  std::vector<std::uint8_t> pixels;   // top row first
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The little-endian numbers of the headers, in a string or a vector of bytes.
template <typename Bytes>
std::uint32_t little_endian(const Bytes& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}
template <typename Bytes>
std::uint32_t little32(const Bytes& bytes, std::size_t at) {
  return little_endian(bytes, at, 4);
}
template <typename Bytes>
std::uint16_t little16(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(little_endian(bytes, at, 2));
}

inline Bitmap read_bitmap(const std::string& bytes) {
  Bitmap bitmap;
  if (bytes.size() < 1078) return bitmap;
  const std::uint32_t offset = little32(bytes, 10);
  bitmap.width = static_cast<int>(little32(bytes, 18));
  bitmap.height = static_cast<int>(little32(bytes, 22));
  bitmap.palette.assign(bytes.begin() + 54, bytes.begin() + 1078);
  const std::size_t stride = (static_cast<std::size_t>(bitmap.width) + 3) & ~std::size_t{3};
  for (int y = bitmap.height - 1; y >= 0; --y) {
    const auto row = bytes.begin() + static_cast<std::ptrdiff_t>(offset + y * stride);
    bitmap.pixels.insert(bitmap.pixels.end(), row, row + bitmap.width);
  }
  return bitmap;
}

}  // namespace test_tools
