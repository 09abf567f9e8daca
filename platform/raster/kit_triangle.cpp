// Filled triangles by scanline. Each row is filled from the leftmost to the rightmost
// crossing of the three edges, both included, and every edge is evaluated from its upper
// end: two triangles that share an edge compute the same crossing on it, so both reach
// it and no pixel between them is left out.
//
// With the corners sorted from the top, every row lies on the long edge (first to last
// corner) and on one of the two short ones, so a row is two stepped crossings and a fill.
#include "platform/raster/kit_triangle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/raster/rounding.h"

namespace platform {

namespace {

struct Point {
  int x, y;
};

// Corners ordered from the top, then from the left, as one number, so that sorting them
// takes no unpredictable branches.
std::uint64_t order_key(int x, int y) {
  return (std::uint64_t(std::uint32_t(y) ^ 0x80000000u) << 32) | (std::uint32_t(x) ^ 0x80000000u);
}

Point point_of(std::uint64_t key) {
  return {int(std::uint32_t(key) ^ 0x80000000u), int(std::uint32_t(key >> 32) ^ 0x80000000u)};
}

// The crossings of the edge from its upper end a to b (b.y > a.y), from row y on.
RoundedRamp edge_from_row(Point a, Point b, int y) {
  return RoundedRamp(long(b.x - a.x) * (y - a.y), b.x - a.x, b.y - a.y);
}

// length pixels from from on. A fine grid's rows are a few pixels: two or three
// overlapping stores inside the span cost less than a call.
inline void fill_span(std::uint8_t* from, int length, std::uint8_t color) {
  if (length > 8) {
    std::memset(from, color, static_cast<std::size_t>(length));
  } else if (length >= 4) {
    const std::uint32_t four = 0x01010101u * color;
    std::memcpy(from, &four, 4);
    std::memcpy(from + length - 4, &four, 4);
  } else {
    from[0] = color;
    from[length / 2] = color;
    from[length - 1] = color;
  }
}

// One row from crossing a to crossing b, either way round, clipped to the page's width.
inline void fill_row(std::uint8_t* row, int width, std::uint8_t color, int a, int b) {
  const int left = std::max(std::min(a, b), 0);
  const int right = std::min(std::max(a, b), width - 1);
  if (left <= right) fill_span(row + left, right - left + 1, color);
}

// An edge at most sixteen rows high, as a fine grid's tiles have, from its upper end a: its
// crossing t rows down is a.x + floor((2 dx t + h) / 2h), taken as a multiplication by the
// reciprocal of 2h instead of a ramp or a division: exact while the numerator stays below
// 2^40 / 2h, far above these small numbers. The numerator is lifted by a multiple of 2h to
// keep it positive.
struct ShortEdge {
  static constexpr int MOST_ROWS = 16;
  static constexpr long long LIFT = 1 << 20;
  static constexpr int SHIFT = 40;
  // ceil(2^40 / d) for d = 2h, h = 0 to MOST_ROWS (0 for a flat edge, never asked for a crossing)
  static constexpr std::array<unsigned long long, MOST_ROWS + 1> RECIPROCAL = [] {
    std::array<unsigned long long, MOST_ROWS + 1> reciprocals{};
    for (int h = 1; h <= MOST_ROWS; ++h) reciprocals[h] = ((1ull << SHIFT) + 2 * h - 1) / (2 * h);
    return reciprocals;
  }();

  ShortEdge(Point a, Point b)
      : x(a.x), step(2LL * (b.x - a.x)), start(b.y - a.y + LIFT * 2 * (b.y - a.y)),
        reciprocal(RECIPROCAL[b.y - a.y]) {}
  int at(int t) const {
    return x + static_cast<int>(((start + step * t) * reciprocal) >> SHIFT) - int(LIFT);
  }

  int x;
  long long step, start;
  unsigned long long reciprocal;
};

// A triangle of at most MOST_ROWS + 1 rows, and not too wide for ShortEdge.
bool fits_short_edges(Point top, Point middle, Point bottom) {
  const int left = std::min({top.x, middle.x, bottom.x});
  const int right = std::max({top.x, middle.x, bottom.x});
  return bottom.y - top.y <= ShortEdge::MOST_ROWS && right - left < (1 << 16);
}

// Its rows first to last, counted from the top corner's; row is the first's.
void fill_short(std::uint8_t* row, int width, std::uint8_t color, Point top, Point middle,
                Point bottom, int first, int last) {
  const ShortEdge long_edge(top, bottom), upper(top, middle), lower(middle, bottom);
  const int m = middle.y - top.y;
  for (int t = first; t <= last; ++t, row += width) {
    const int short_x = t < m ? upper.at(t) : t == m ? middle.x : lower.at(t - m);
    fill_row(row, width, color, long_edge.at(t), short_x);
  }
}

// A row wholly on the page, from crossing a to crossing b either way round.
inline void fill_row_on_page(std::uint8_t* row, std::uint8_t color, int a, int b) {
  const int left = std::min(a, b);
  fill_span(row + left, std::max(a, b) - left + 1, color);
}

// The crossing of an edge two rows high on its middle row: a.x + floor((2 dx + 2) / 4).
inline int halfway(Point a, Point b) { return a.x + ((b.x - a.x + 1) >> 1); }

// A triangle of two or three rows wholly on the page, as most of a fine grid's are: an edge
// one row high crosses its rows at its ends, one two rows high its middle row halfway.
void fill_tiny(std::uint8_t* row, int width, std::uint8_t color, Point top, Point middle,
               Point bottom) {
  const int m = middle.y - top.y;
  fill_row_on_page(row, color, top.x, m == 0 ? middle.x : top.x);
  if (bottom.y - top.y == 1)
    return fill_row_on_page(row + width, color, bottom.x, m == 1 ? middle.x : bottom.x);
  const int short_x = m == 1 ? middle.x : m == 0 ? halfway(middle, bottom) : halfway(top, middle);
  fill_row_on_page(row + width, color, halfway(top, bottom), short_x);
  fill_row_on_page(row + 2 * width, color, bottom.x, m == 2 ? middle.x : bottom.x);
}

// A triangle of two rows or more that fits ShortEdge and lies wholly in the band.
bool short_in_band(Point top, Point middle, Point bottom, const PageBand& band) {
  const int left = std::min({top.x, middle.x, bottom.x});
  const int right = std::max({top.x, middle.x, bottom.x});
  return top.y < bottom.y && bottom.y - top.y <= ShortEdge::MOST_ROWS && right - left < (1 << 16) &&
         top.y >= band.top && bottom.y <= band.bottom && left >= 0 && right < band.width;
}

// A short triangle of two rows or more wholly in the band, as the rest of a fine grid's
// are: the rows down to the middle corner and those below it each in a loop of their own,
// without clipping.
void fill_short_in_band(std::uint8_t* row, int width, std::uint8_t color, Point top, Point middle,
                        Point bottom) {
  const ShortEdge long_edge(top, bottom), upper(top, middle), lower(middle, bottom);
  const int m = middle.y - top.y, last = bottom.y - top.y;
  for (int t = 0; t < m; ++t, row += width) fill_row_on_page(row, color, long_edge.at(t), upper.at(t));
  fill_row_on_page(row, color, long_edge.at(m), middle.x);
  for (int t = m + 1; t <= last; ++t) fill_row_on_page(row += width, color, long_edge.at(t), lower.at(t - m));
}

// Rows down to the middle corner follow the upper short edge, the rest the lower one
// (from the middle corner's own row when the upper edge is flat). The crossings of a
// batch of rows are worked out first and then filled, so that the ramps stay in
// registers rather than around every fill.
void fill_ramped(std::uint8_t* row, int width, std::uint8_t color, Point top, Point middle,
                 Point bottom, int first, int last) {
  RoundedRamp long_edge = edge_from_row(top, bottom, first);
  const bool starts_below_middle = first > middle.y || top.y == middle.y;
  RoundedRamp short_edge = edge_from_row(starts_below_middle ? middle : top,
                                        starts_below_middle ? bottom : middle, first);
  int short_x = starts_below_middle ? middle.x : top.x;
  const int switch_row = starts_below_middle ? last + 1 : middle.y + 1;
  constexpr int BATCH = 32;
  int crossings[BATCH][2];
  for (int y = first; y <= last;) {
    int n = 0;
    for (; n < BATCH && y <= last; ++n, ++y, long_edge.next(), short_edge.next()) {
      if (y == switch_row) {
        short_edge = edge_from_row(middle, bottom, y);
        short_x = middle.x;
      }
      crossings[n][0] = long_edge.value() + top.x;
      crossings[n][1] = short_edge.value() + short_x;
    }
    for (int i = 0; i < n; ++i, row += width)
      fill_row(row, width, color, crossings[i][0], crossings[i][1]);
  }
}

// Every triangle but the short ones in the band, clipped. Kept out of line so that the
// short ones, nearly all of a fine grid's, do not pay for the registers it saves.
[[gnu::noinline]] void fill_clipped(const PageBand& band, std::uint8_t color, Point top, Point middle,
                                    Point bottom) {
  const int first = std::max(top.y, band.top), last = std::min(bottom.y, band.bottom);
  if (first > last) return;
  const int width = band.width;
  std::uint8_t* row = band.pixels + static_cast<std::size_t>(first) * width;
  if (top.y == bottom.y) return fill_row(row, width, color, top.x, bottom.x);  // one row
  // A short triangle across the band's edge too: its rows in the band, by the same edges.
  if (fits_short_edges(top, middle, bottom))
    return fill_short(row, width, color, top, middle, bottom, first - top.y, last - top.y);
  fill_ramped(row, width, color, top, middle, bottom, first, last);
}

}  // namespace

void band_fill_triangle(const PageBand& band, std::uint8_t color, int x1, int y1, int x2, int y2, int x3,
                        int y3) {
  const std::uint64_t k1 = order_key(x1, y1), k2 = order_key(x2, y2), k3 = order_key(x3, y3);
  const std::uint64_t low = std::min(k1, k2), high = std::max(k1, k2);
  const Point top = point_of(std::min(low, k3));
  const Point bottom = point_of(std::max(high, k3));
  const Point middle = point_of(std::max(low, std::min(high, k3)));
  if (!short_in_band(top, middle, bottom, band)) return fill_clipped(band, color, top, middle, bottom);
  const int width = band.width;
  std::uint8_t* const row = band.pixels + static_cast<std::size_t>(top.y) * width;
  if (bottom.y - top.y <= 2) return fill_tiny(row, width, color, top, middle, bottom);
  fill_short_in_band(row, width, color, top, middle, bottom);
}

void kit_fill_triangle(Kit& kit, int x1, int y1, int x2, int y2, int x3, int y3) {
  band_fill_triangle(kit_band(kit, 0, kit.height - 1), kit.color, x1, y1, x2, y2, x3, y3);
}

}  // namespace platform
