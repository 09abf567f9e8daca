#pragma once
// The page on screen as a picture file: an 8-bit indexed PNG when the name ends in ".png",
// otherwise the bitmap the screenshot key writes.
#include <string>

namespace plotter {

// Reads the draw page, which must be the page on screen. False, with an existing file as
// it was, when the file could not be written.
bool write_picture_file(const std::string& path);

}  // namespace plotter
