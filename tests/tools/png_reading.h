#pragma once
// Reading back the 8-bit indexed PNG files the plotter writes, as the indexes and palette
// they hold, so that they can be compared with the page and its bitmap.
#include <png.h>

#include <cstring>
#include <string>

#include "tests/tools/bmp_reading.h"

namespace test_tools {

// Empty (width 0) when the bytes are not an 8-bit palette PNG.
inline Bitmap read_png(const std::string& bytes) {
  struct Source {
    const std::string& bytes;
    std::size_t at = 0;
  } source{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Bitmap bitmap;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &source, [](png_structp p, png_bytep out, png_size_t size) {
      auto& s = *static_cast<Source*>(png_get_io_ptr(p));
      if (s.bytes.size() - s.at < size) png_error(p, "short file");
      std::memcpy(out, s.bytes.data() + s.at, size);
      s.at += size;
    });
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_colorp colors = nullptr;
    int count = 0;
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8 &&
        png_get_PLTE(png, info, &colors, &count) != 0) {
      bitmap.width = static_cast<int>(png_get_image_width(png, info));
      bitmap.height = static_cast<int>(png_get_image_height(png, info));
      for (int i = 0; i < count; ++i)  // in the bitmap's order: blue, green, red, 0
        bitmap.palette.insert(bitmap.palette.end(), {colors[i].blue, colors[i].green, colors[i].red, 0});
      png_bytepp rows = png_get_rows(png, info);
      for (int y = 0; y < bitmap.height; ++y) bitmap.pixels.insert(bitmap.pixels.end(), rows[y], rows[y] + bitmap.width);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return bitmap;
}

}  // namespace test_tools
