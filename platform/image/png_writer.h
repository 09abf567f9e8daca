#pragma once
// Pages as 8-bit indexed PNG files, through libpng: a 256-entry palette (6-bit components
// shifted left by 2, as in the bitmaps) and one palette index per pixel.
#include <cstdint>
#include <vector>

#include "platform/raster/kit.h"

namespace platform {

// The zlib level of the files. For a lit 1280x1024 picture level 5 makes a file 7% larger
// than level 6 in half the time; levels 1 to 4 grow it by 15% to 50% (bench BM_PngEncode).
constexpr int PNG_COMPRESSION_LEVEL = 5;

// The bytes of the file for height rows of width indexes, top row first; false when
// libpng cannot encode them.
bool png8_bytes(int width, int height, const std::uint8_t* pixels, const Palette& palette,
                std::vector<std::uint8_t>& bytes, int level = PNG_COMPRESSION_LEVEL);

}  // namespace platform
