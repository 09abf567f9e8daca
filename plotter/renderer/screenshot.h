#pragma once
// Saves the page on screen, with the palette in use, as an uncompressed 8-bit bitmap.

namespace plotter {

constexpr const char* SCREENSHOT_FILE = "shot.BMP";

// Reads the draw page, which must be the page on screen. An existing file is replaced as a
// whole: false, with the old file as it was and no partial file, when that fails.
bool write_screenshot(const char* path = SCREENSHOT_FILE);

}  // namespace plotter
