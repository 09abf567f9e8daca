#pragma once
// Fitting the page into a window of any size. A window at least as large as the page shows
// it enlarged by the largest whole multiple that fits, so every page pixel becomes the same
// square of screen pixels. A smaller window shows it reduced with the aspect kept, each
// window pixel the area-weighted mean of the page pixels it covers: one-pixel strokes of
// text fade a little instead of dropping out, as sampling would make them.
#include <cstdint>
#include <vector>

#include "platform/raster/vga_palette.h"

namespace platform {

struct Placement {
  int x = 0, y = 0, width = 0, height = 0;  // the picture's rectangle in the window
  bool reduced = false;                       // smaller than the page
};

Placement place_picture(int page_width, int page_height, int window_width, int window_height);

// One axis of a reduction: for every output pixel the source pixels it covers and their
// shares, which add up to the source length for every output pixel.
struct ReductionAxis {
  struct Tap {
    int source;
    int weight;
  };
  std::vector<int> first_tap;  // output pixel i uses taps first_tap[i] .. first_tap[i + 1] - 1
  std::vector<Tap> taps;
  int total = 1;  // the sum of the weights of one output pixel
};
ReductionAxis reduction_axis(int source_length, int output_length);

// The palette as the 0xAARRGGBB colours the reducer takes.
void palette_colors(const Palette& palette, std::uint32_t colors[256]);

class PictureReducer {
 public:
  void prepare(int page_width, int page_height, int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // The output rows that take in any of the page rows first .. end - 1.
  void output_rows(int first, int end, int& out_first, int& out_end) const;
  // Output rows out_first .. out_end - 1 as 0xAARRGGBB; out is the first of them, pitch
  // the pixels from one output row to the next.
  void reduce_rows(const std::uint8_t* page, const std::uint32_t colors[256], int out_first,
                   int out_end, std::uint32_t* out, int pitch) const;

 private:
  int page_width_ = 0, page_height_ = 0, width_ = 0, height_ = 0;
  ReductionAxis columns_, rows_;
};

}  // namespace platform
