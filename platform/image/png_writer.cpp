#include "platform/image/png_writer.h"

#include <png.h>

#include <new>

namespace platform {

namespace {

// libpng's faults end the encoding quietly: the caller reports the failure.
[[noreturn]] void stop(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore(png_structp, png_const_charp) {}

void append(png_structp png, png_bytep data, png_size_t size) {
  auto& bytes = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool appended = true;
  try {
    bytes.insert(bytes.end(), data, data + size);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  if (!appended) png_error(png, "out of memory");
}

void flush(png_structp) {}

// The chunks the file has always had: the header, sRGB (the palette's colours are plain
// screen colours), the palette, the rows unfiltered (filters do not pay on indexes), the end.
// False when libpng stopped; nothing with a destructor may live here across the jump.
bool encode(png_structp png, png_infop info, int width, int height, const std::uint8_t* pixels,
            const Palette& palette, std::vector<std::uint8_t>& bytes, int level) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, &bytes, append, flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_color colors[256];
  for (std::size_t i = 0; i < palette.size(); ++i)
    colors[i] = {static_cast<png_byte>(palette[i].r << 2), static_cast<png_byte>(palette[i].g << 2),
                 static_cast<png_byte>(palette[i].b << 2)};
  png_set_PLTE(png, info, colors, static_cast<int>(palette.size()));
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, level);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<std::size_t>(y) * width);
  png_write_end(png, info);
  return true;
}

}  // namespace

bool png8_bytes(int width, int height, const std::uint8_t* pixels, const Palette& palette,
                std::vector<std::uint8_t>& bytes, int level) {
  bytes.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stop, ignore);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool written = info != nullptr && encode(png, info, width, height, pixels, palette, bytes, level);
  png_destroy_write_struct(&png, &info);
  if (!written) bytes.clear();
  return written;
}

}  // namespace platform
