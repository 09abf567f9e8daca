#pragma once
// A page as one sixel image, straight from its palette indexes: each palette entry the page
// uses becomes the colour register of its own number (given in percent, as sixel wants),
// and each band of six rows is written colour by colour, with runs of one sixel repeated
// by "!n": first the band's commonest colour over the whole band, then every other colour
// where it is, over the first. No pixel is left to the terminal's background.
#include <cstdint>
#include <string>

#include "platform/raster/kit.h"

namespace platform {

// The whole device control string, ESC P ... ESC \, for height rows of width indexes.
std::string sixel_image(int width, int height, const std::uint8_t* pixels, const Palette& palette);

// A 6-bit palette component in the percent the colour registers take.
int sixel_percent(std::uint8_t six_bits);

}  // namespace platform
