#include "platform/image/picture_scaler.h"

#include <algorithm>

namespace platform {

Placement place_picture(int page_width, int page_height, int window_width, int window_height) {
  Placement p;
  if (page_width <= 0 || page_height <= 0 || window_width <= 0 || window_height <= 0) return p;
  const int multiple = std::min(window_width / page_width, window_height / page_height);
  if (multiple >= 1) {
    p.width = page_width * multiple;
    p.height = page_height * multiple;
  } else if (std::int64_t(window_width) * page_height <= std::int64_t(window_height) * page_width) {
    p.width = window_width;
    p.height = std::max(1, int(std::int64_t(page_height) * window_width / page_width));
    p.reduced = true;
  } else {
    p.height = window_height;
    p.width = std::max(1, int(std::int64_t(page_width) * window_height / page_height));
    p.reduced = true;
  }
  p.x = (window_width - p.width) / 2;
  p.y = (window_height - p.height) / 2;
  return p;
}

// Output pixel i covers the source interval [i n / m, (i + 1) n / m); counted in units of
// 1 / m, source pixel k covers [k m, (k + 1) m) and its share is the overlap.
ReductionAxis reduction_axis(int n, int m) {
  ReductionAxis axis;
  axis.total = n;
  for (int i = 0; i < m; ++i) {
    axis.first_tap.push_back(int(axis.taps.size()));
    const std::int64_t begin = std::int64_t(i) * n, end = std::int64_t(i + 1) * n;
    for (std::int64_t k = begin / m; k < n && k * m < end; ++k) {
      const std::int64_t overlap = std::min(end, (k + 1) * m) - std::max(begin, k * m);
      if (overlap > 0) axis.taps.push_back({int(k), int(overlap)});
    }
  }
  axis.first_tap.push_back(int(axis.taps.size()));
  return axis;
}

void palette_colors(const Palette& palette, std::uint32_t colors[256]) {
  for (int i = 0; i < 256; ++i) {
    const Rgb6& c = palette[i];
    colors[i] = 0xff000000u | widen_component(c.r) << 16 | widen_component(c.g) << 8 | widen_component(c.b);
  }
}

void PictureReducer::prepare(int page_width, int page_height, int width, int height) {
  if (page_width == page_width_ && page_height == page_height_ && width == width_ && height == height_)
    return;
  page_width_ = page_width;
  page_height_ = page_height;
  width_ = width;
  height_ = height;
  columns_ = reduction_axis(page_width, width);
  rows_ = reduction_axis(page_height, height);
}

void PictureReducer::output_rows(int first, int end, int& out_first, int& out_end) const {
  // Output row j covers page rows [j n / m, (j + 1) n / m).
  const std::int64_t n = page_height_, m = height_;
  out_first = int(std::min<std::int64_t>(m, std::int64_t(first) * m / n));
  out_end = int(std::min<std::int64_t>(m, (std::int64_t(end) * m + n - 1) / n));
}

void PictureReducer::reduce_rows(const std::uint8_t* page, const std::uint32_t colors[256],
                                 int out_first, int out_end, std::uint32_t* out, int pitch) const {
  // Per output row: the page rows it covers are first reduced along the row, weighted by
  // their share, then the sums are divided once. The largest sum, 255 times both totals,
  // stays within 64 bits for any page size.
  std::vector<std::uint64_t> sums(std::size_t(width_) * 3);
  const std::uint64_t divisor = std::uint64_t(columns_.total) * std::uint64_t(rows_.total);
  for (int j = out_first; j < out_end; ++j, out += pitch) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int t = rows_.first_tap[j]; t < rows_.first_tap[j + 1]; ++t) {
      const std::uint8_t* row = page + std::size_t(rows_.taps[t].source) * page_width_;
      const std::uint64_t row_weight = std::uint64_t(rows_.taps[t].weight);
      for (int i = 0; i < width_; ++i) {
        std::uint64_t r = 0, g = 0, b = 0;
        for (int c = columns_.first_tap[i]; c < columns_.first_tap[i + 1]; ++c) {
          const std::uint32_t color = colors[row[columns_.taps[c].source]];
          const std::uint64_t w = std::uint64_t(columns_.taps[c].weight);
          r += w * (color >> 16 & 0xff);
          g += w * (color >> 8 & 0xff);
          b += w * (color & 0xff);
        }
        sums[3 * i] += row_weight * r;
        sums[3 * i + 1] += row_weight * g;
        sums[3 * i + 2] += row_weight * b;
      }
    }
    for (int i = 0; i < width_; ++i) {
      auto mean = [&](int channel) { return std::uint32_t((sums[3 * i + channel] + divisor / 2) / divisor); };
      out[i] = 0xff000000u | mean(0) << 16 | mean(1) << 8 | mean(2);
    }
  }
}

}  // namespace platform
