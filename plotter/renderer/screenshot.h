#pragma once
// Saves the page on screen, with the palette in use, as an uncompressed 8-bit bitmap.

namespace plotter {

constexpr const char* SCREENSHOT_FILE = "shot.BMP";

// Reads the draw page, which must be the page on screen. False when the file could not be
// created, written or closed (an existing file is replaced).
bool write_screenshot(const char* path = SCREENSHOT_FILE);

}  // namespace plotter
