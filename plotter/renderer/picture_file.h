#pragma once
// The page on screen as a picture file, with the palette in use: the uncompressed 8-bit
// bitmap the screenshot key writes, or an 8-bit indexed PNG for a name ending in ".png".
#include <string>

namespace plotter {

constexpr const char* SCREENSHOT_FILE = "shot.BMP";

// Both read the draw page, which must be the page on screen. An existing file is replaced
// as a whole: false, with the old file as it was and no partial file, when that fails.
bool write_screenshot(const char* path = SCREENSHOT_FILE);
bool write_picture_file(const std::string& path);
// The temporaries that screenshots killed before they ended left in the current folder.
void remove_abandoned_screenshot_temporaries();

}  // namespace plotter
