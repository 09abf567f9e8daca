#include "platform/kit/png_writer.h"

#include <png.h>

#include <cstring>

namespace platform {

bool png8_bytes(int width, int height, const std::uint8_t* pixels, const Palette& palette,
                std::vector<std::uint8_t>& bytes) {
  std::uint8_t colors[256 * 3];
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colors[3 * i] = static_cast<std::uint8_t>(palette[i].r << 2);
    colors[3 * i + 1] = static_cast<std::uint8_t>(palette[i].g << 2);
    colors[3 * i + 2] = static_cast<std::uint8_t>(palette[i].b << 2);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 256;
  // Room for any page, so that it is compressed once: a buffer too small would make libpng
  // compress it all over again.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  bytes.resize(size);
  const bool written = png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, width, colors) != 0;
  png_image_free(&image);
  bytes.resize(written ? size : 0);
  return written;
}

}  // namespace platform
