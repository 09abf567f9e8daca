#pragma once
// Pages as 8-bit indexed PNG files, through libpng: a 256-entry palette (6-bit components
// shifted left by 2, as in the bitmaps) and one palette index per pixel.
#include <cstdint>
#include <string>

#include "platform/kit/kit.h"

namespace platform {

// pixels: height rows of width indexes, top row first. False when the file cannot be
// written; a partly written file is removed.
bool write_png8(const std::string& path, int width, int height, const std::uint8_t* pixels,
                const Palette& palette);

}  // namespace platform
