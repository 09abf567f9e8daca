#pragma once
// Pages as an animated GIF, through giflib: 8-bit pages with their palettes (6-bit
// components shifted left by 2, as in the bitmaps), shown one after the other for the same
// time, looping for ever. A page that keeps the previous one's palette is stored as the
// rectangle of pixels that changed, drawn over what is shown.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/raster/kit.h"

namespace platform {

struct GifFrame {
  const std::uint8_t* pixels = nullptr;  // height rows of width indexes, top row first
  Palette palette{};
};

// The bytes of the file; false when giflib cannot encode the frames. delay is in
// hundredths of a second, the unit of the format.
bool gif_bytes(int width, int height, std::span<const GifFrame> frames, int delay,
               std::vector<std::uint8_t>& bytes);

}  // namespace platform
