#pragma once
// LOGO.BMP as the start-up screen reads it: 54 header bytes, 256 palette entries of blue,
// green, red and 0, then 363 rows of 556 palette indexes, the bottom row first.
#include <cstdint>
#include <string>
#include <vector>

namespace plotter::logo {

std::vector<std::uint8_t> logo_bmp_bytes();

// Replaces path with the picture as a whole; false when that fails.
bool write_logo(const std::string& path);

}  // namespace plotter::logo
