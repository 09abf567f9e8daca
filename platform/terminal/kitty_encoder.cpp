/*
 * Turns indexed pixels into the escape sequences that show a kitty image, and builds the one that
 * deletes it. kitty_image has the pixels written as a PNG, passes its bytes through base64 and
 * cuts the text into chunks. The caller's image id ties the two sequences together.
 */
#include "platform/terminal/kitty_encoder.h"

#include <algorithm>
#include <vector>

#include "platform/image/png_writer.h"

namespace platform {

std::string base64(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each started group of three bytes takes four digits: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
  out.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const std::uint32_t n = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out += DIGITS[n >> 18 & 63];
    out += DIGITS[n >> 12 & 63];
    out += DIGITS[n >> 6 & 63];
    out += DIGITS[n & 63];
  }
  if (i < size) {
    const bool two = i + 1 < size;
    const std::uint32_t n = std::uint32_t(bytes[i]) << 16 | (two ? std::uint32_t(bytes[i + 1]) << 8 : 0);
    out += DIGITS[n >> 18 & 63];
    out += DIGITS[n >> 12 & 63];
    // One byte left over ends in two digits and "==", two bytes in three digits and "=".
    out += two ? DIGITS[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string kitty_image(int width, int height, const std::uint8_t* pixels, const Palette& palette,
                        int image_id) {
  std::vector<std::uint8_t> png;
  if (!png8_bytes(width, height, pixels, palette, png)) return {};
  const std::string data = base64(png.data(), png.size());
  std::string out;
  out.reserve(data.size() + data.size() / KITTY_CHUNK * 12 + 64);
  // KITTY_CHUNK is a multiple of four, so no base64 group is split: 5000 digits go as 4096 and
  // 904.
  for (std::size_t at = 0; at < data.size(); at += KITTY_CHUNK) {
    const std::size_t size = std::min(KITTY_CHUNK, data.size() - at);
    const bool last = at + size == data.size();
    out += "\033_G";
    if (at == 0) out += "a=T,f=100,i=" + std::to_string(image_id) + ",p=1,q=2,C=1,";
    out += last ? "m=0;" : "m=1;";
    out.append(data, at, size);
    out += "\033\\";
  }
  return out;
}

std::string kitty_delete(int image_id) { return "\033_Ga=d,d=I,i=" + std::to_string(image_id) + ",q=2\033\\"; }

}  // namespace platform
