#include "platform/terminal/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform {

namespace {

constexpr int BAND = 6;  // rows per sixel

// The sixels of one colour in one band: the columns where it appears, left to right, and
// which of the band's rows it covers there.
struct ColourColumns {
  std::vector<std::uint16_t> x;
  std::vector<std::uint8_t> rows;
};

void put_number(std::string& out, int n) { out += std::to_string(n); }

// count sixels of one kind; a repeat is shorter from four on.
void put_run(std::string& out, char sixel, int count) {
  if (count >= 4) {
    out += '!';
    put_number(out, count);
    out += sixel;
  } else {
    out.append(std::size_t(count), sixel);
  }
}

char sixel_of(std::uint8_t rows) { return char('?' + rows); }

void put_colour(std::string& out, int colour, const ColourColumns& columns) {
  out += '#';
  put_number(out, colour);
  int x = 0;  // the next column to be written
  std::size_t i = 0;
  while (i < columns.x.size()) {
    put_run(out, sixel_of(0), columns.x[i] - x);
    std::size_t j = i + 1;
    while (j < columns.x.size() && columns.x[j] == columns.x[j - 1] + 1 && columns.rows[j] == columns.rows[i]) ++j;
    put_run(out, sixel_of(columns.rows[i]), int(j - i));
    x = columns.x[j - 1] + 1;
    i = j;
  }
}

// Sorts one band's pixels out by colour.
void take_band(int width, int rows, const std::uint8_t* band, std::array<ColourColumns, 256>& colours) {
  for (int x = 0; x < width; ++x) {
    std::uint8_t seen[BAND];
    std::uint8_t masks[BAND];
    int distinct = 0;
    for (int r = 0; r < rows; ++r) {
      const std::uint8_t c = band[std::size_t(r) * width + x];
      int k = 0;
      while (k < distinct && seen[k] != c) ++k;
      if (k == distinct) seen[distinct] = c, masks[distinct++] = 0;
      masks[k] |= std::uint8_t(1 << r);
    }
    for (int k = 0; k < distinct; ++k) {
      colours[seen[k]].x.push_back(std::uint16_t(x));
      colours[seen[k]].rows.push_back(masks[k]);
    }
  }
}

void put_registers(std::string& out, std::size_t count, const std::uint8_t* pixels, const Palette& palette) {
  std::array<bool, 256> used{};
  for (std::size_t i = 0; i < count; ++i) used[pixels[i]] = true;
  for (int c = 0; c < 256; ++c) {
    if (!used[c]) continue;
    out += '#';
    put_number(out, c);
    out += ";2;";
    put_number(out, sixel_percent(palette[c].r));
    out += ';';
    put_number(out, sixel_percent(palette[c].g));
    out += ';';
    put_number(out, sixel_percent(palette[c].b));
  }
}

}  // namespace

int sixel_percent(std::uint8_t six_bits) { return (six_bits * 100 + 31) / 63; }

std::string sixel_image(int width, int height, const std::uint8_t* pixels, const Palette& palette) {
  // P2 = 1: the zero bits leave the screen alone (there are none: every pixel has a colour).
  std::string out = "\033P0;1;0q\"1;1;";
  put_number(out, width);
  out += ';';
  put_number(out, height);
  put_registers(out, std::size_t(width) * std::size_t(height), pixels, palette);
  std::array<ColourColumns, 256> colours;
  for (int top = 0; top < height; top += BAND) {
    for (ColourColumns& c : colours) c.x.clear(), c.rows.clear();
    const int rows = std::min(BAND, height - top);
    take_band(width, rows, pixels + std::size_t(top) * width, colours);
    // The band's commonest colour first, as one bar the others are drawn over: the
    // background then costs a few bytes instead of its every gap.
    int common = 0;
    for (int c = 1; c < 256; ++c)
      if (colours[c].x.size() > colours[common].x.size()) common = c;
    out += '#';
    put_number(out, common);
    put_run(out, sixel_of(std::uint8_t((1 << rows) - 1)), width);
    for (int c = 0; c < 256; ++c) {
      if (c == common || colours[c].x.empty()) continue;
      out += '$';  // back to the band's start for the next colour
      put_colour(out, c, colours[c]);
    }
    if (top + BAND < height) out += '-';
  }
  out += "\033\\";
  return out;
}

}  // namespace platform
