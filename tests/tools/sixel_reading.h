#pragma once
// Reading back a sixel image as the terminal display writes it: the raster attributes, the
// colour registers (in percent), the sixels with their repeats, "$" and "-".
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace test_tools {

struct SixelPicture {
  int width = 0, height = 0;
  std::map<int, std::array<int, 3>> registers;  // percent
  std::vector<int> pixels;                      // the register of each pixel, -1 when none
};

inline int sixel_number(const std::string& text, std::size_t& at) {
  int n = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') n = n * 10 + (text[at++] - '0');
  return n;
}

// Reads the sixel image of the DCS: raster attributes, registers, sixels, repeats, $ and -.
inline SixelPicture decode_sixel(const std::string& data) {
  SixelPicture picture;
  std::size_t at = data.find('q');
  if (data.compare(0, 2, "\033P") != 0 || at == std::string::npos || data.compare(data.size() - 2, 2, "\033\\") != 0)
    return picture;
  ++at;
  int colour = 0, x = 0, band = 0;
  const std::size_t end = data.size() - 2;
  while (at < end) {
    const char c = data[at++];
    if (c == '"') {
      sixel_number(data, at), ++at, sixel_number(data, at), ++at;
      picture.width = sixel_number(data, at);
      ++at;
      picture.height = sixel_number(data, at);
      picture.pixels.assign(std::size_t(picture.width) * picture.height, -1);
    } else if (c == '#') {
      colour = sixel_number(data, at);
      if (at < end && data[at] == ';') {
        ++at;
        EXPECT_EQ(sixel_number(data, at), 2) << "RGB registers";
        std::array<int, 3> rgb{};
        for (int& component : rgb) ++at, component = sixel_number(data, at);
        picture.registers[colour] = rgb;
      }
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else {
      int repeat = 1;
      char sixel = c;
      if (c == '!') repeat = sixel_number(data, at), sixel = data[at++];
      EXPECT_TRUE(sixel >= '?' && sixel <= '~') << int(sixel);
      for (int i = 0; i < repeat; ++i, ++x)
        for (int bit = 0; bit < 6; ++bit) {
          const int y = band * 6 + bit;
          if (!((sixel - '?') >> bit & 1)) continue;
          EXPECT_TRUE(x < picture.width && y < picture.height) << x << ", " << y;
          if (x < picture.width && y < picture.height) picture.pixels[std::size_t(y) * picture.width + x] = colour;
        }
    }
  }
  return picture;
}

}  // namespace test_tools
