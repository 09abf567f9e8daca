// Filled triangles by scanline. Each row is filled from the leftmost to the rightmost
// crossing of the three edges, both included, and every edge is evaluated from its upper
// end: two triangles that share an edge compute the same crossing on it, so both reach
// it and no pixel between them is left out.
#include <algorithm>
#include <climits>
#include <utility>

#include "platform/kit/kit.h"
#include "platform/kit/rounding.h"

namespace platform {

namespace {

struct Point {
  int x, y;
};

struct Span {
  int left = INT_MAX, right = INT_MIN;
  void take(int x) {
    left = std::min(left, x);
    right = std::max(right, x);
  }
};

// Widens the span by where the edge a-b crosses row y, if it does.
void cross_edge(Point a, Point b, int y, Span& span) {
  if (a.y > b.y || (a.y == b.y && a.x > b.x)) std::swap(a, b);
  if (y < a.y || y > b.y) return;
  if (a.y == b.y) {
    span.take(a.x);
    span.take(b.x);
    return;
  }
  span.take(a.x + divide_rounded(long(b.x - a.x) * (y - a.y), b.y - a.y));
}

}  // namespace

void kit_fill_triangle(Kit& kit, int x1, int y1, int x2, int y2, int x3, int y3) {
  const Point a{x1, y1}, b{x2, y2}, c{x3, y3};
  const int top = std::max(std::min({y1, y2, y3}), 0);
  const int bottom = std::min(std::max({y1, y2, y3}), kit.height - 1);
  for (int y = top; y <= bottom; ++y) {
    Span span;
    cross_edge(a, b, y, span);
    cross_edge(b, c, y, span);
    cross_edge(c, a, y, span);
    const int left = std::max(span.left, 0);
    const int right = std::min(span.right, kit.width - 1);
    if (left > right) continue;
    std::uint8_t* row = kit.pages[kit.draw_page].data() + static_cast<std::size_t>(y) * kit.width;
    std::fill(row + left, row + right + 1, kit.colour);
  }
}

}  // namespace platform
