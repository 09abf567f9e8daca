// Filled triangles by scanline. Each row is filled from the leftmost to the rightmost
// crossing of the three edges, both included, and every edge is evaluated from its upper
// end: two triangles that share an edge compute the same crossing on it, so both reach
// it and no pixel between them is left out.
//
// With the corners sorted from the top, every row lies on the long edge (first to last
// corner) and on one of the two short ones, so a row is two stepped crossings and a fill.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/kit/kit.h"
#include "platform/kit/rounding.h"

namespace platform {

namespace {

struct Point {
  int x, y;
};

bool above(Point a, Point b) { return a.y < b.y || (a.y == b.y && a.x < b.x); }

// The crossings of the edge from its upper end a to b (b.y > a.y), from row y on.
RoundedRamp edge_from_row(Point a, Point b, int y) {
  return RoundedRamp(long(b.x - a.x) * (y - a.y), b.x - a.x, b.y - a.y);
}

struct Rows {
  std::uint8_t* row;
  int width;
  std::uint8_t colour;

  void fill(int a, int b) {
    const int left = std::max(std::min(a, b), 0);
    const int right = std::min(std::max(a, b), width - 1);
    if (left <= right) std::memset(row + left, colour, static_cast<std::size_t>(right - left + 1));
    row += width;
  }
};

// Rows first..last, which the long edge (from the corner at longX) and the short edge from a
// to b both reach.
void fill_half(Rows& rows, RoundedRamp& longEdge, int longX, Point a, Point b, int first,
               int last) {
  RoundedRamp shortEdge = edge_from_row(a, b, first);
  for (int y = first; y <= last; ++y, longEdge.next(), shortEdge.next())
    rows.fill(longEdge.value() + longX, shortEdge.value() + a.x);
}

}  // namespace

void kit_fill_triangle(Kit& kit, int x1, int y1, int x2, int y2, int x3, int y3) {
  Point p[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  if (above(p[1], p[0])) std::swap(p[0], p[1]);
  if (above(p[2], p[1])) std::swap(p[1], p[2]);
  if (above(p[1], p[0])) std::swap(p[0], p[1]);
  const Point top = p[0], middle = p[1], bottom = p[2];
  const int first = std::max(top.y, 0), last = std::min(bottom.y, kit.height - 1);
  if (first > last) return;
  Rows rows{kit.pages[kit.draw_page].data() + static_cast<std::size_t>(first) * kit.width,
            kit.width, kit.colour};
  if (top.y == bottom.y) return rows.fill(top.x, bottom.x);  // all three on one row
  // Rows down to the middle corner follow the upper short edge (the middle corner's own
  // row when that edge is flat), the rest the lower one.
  RoundedRamp longEdge = edge_from_row(top, bottom, first);
  const int upperLast = std::min(middle.y, last);
  if (top.y == middle.y) {
    if (first == middle.y) {
      rows.fill(top.x, middle.x);
      longEdge.next();
    }
  } else if (first <= upperLast) {
    fill_half(rows, longEdge, top.x, top, middle, first, upperLast);
  }
  const int lowerFirst = std::max(middle.y + 1, first);
  if (lowerFirst <= last) fill_half(rows, longEdge, top.x, middle, bottom, lowerFirst, last);
}

}  // namespace platform
