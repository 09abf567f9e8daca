#pragma once
// Pages as 8-bit Windows bitmaps: 54 header bytes, 256 palette entries (blue, green, red,
// 0; 6-bit components shifted left by 2), rows bottom first, each padded to 4 bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/kit.h"

namespace platform {

std::vector<std::uint8_t> bmp8_bytes(int width, int height, const std::uint8_t* pixels,
                                     const Palette& palette);
// The same file as pieces in order, the page's rows left where they are: the head (the
// headers and the palette), then each row from the bottom with its padding. The pieces
// point into head and pixels.
std::vector<std::uint8_t> bmp8_head(int width, int height, const Palette& palette);
std::vector<std::string_view> bmp8_pieces(int width, int height, const std::uint8_t* pixels,
                                          const std::vector<std::uint8_t>& head);
// The shown page with the palette; false when the file cannot be written.
bool write_shown_page_bmp(const Kit& kit, const std::string& path);

}  // namespace platform
