#pragma once
// The page on screen as a picture file, with the palette in use, in one of the formats of
// the table: the uncompressed 8-bit bitmap the screenshot key writes, or an 8-bit indexed
// PNG. A new format is one row of PICTURE_FORMATS in picture_file.cpp.
#include <cstdint>
#include <string>
#include <vector>

namespace plotter {

constexpr const char* SCREENSHOT_FILE = "shot.BMP";
// The file name that stands for standard output.
constexpr const char* STANDARD_OUTPUT = "-";

struct PictureFormat;

// The format --format names ("png"), or the one a file name's extension gives (".png",
// ".PNG"); nullptr for none.
const PictureFormat* picture_format_named(const std::string& name);
const PictureFormat* picture_format_of(const std::string& path);
// "png or bmp" (with last_join " or "), for the messages that name the formats.
std::string picture_format_names(const char* last_join);

// Both read the draw page, which must be the page on screen. An existing file is replaced
// as a whole: false, with the old file as it was and no partial file, when that fails.
bool write_screenshot(const char* path = SCREENSHOT_FILE);
// The page in the format given, as the file would hold it; false when it cannot be encoded.
bool picture_bytes(const PictureFormat& format, std::vector<std::uint8_t>& bytes);
// As write_screenshot in the format given; false with the reason (strerror's text) when
// the file cannot be written.
bool write_picture_file(const std::string& path, const PictureFormat& format, std::string& reason);
// In the format the extension gives; false for a name without one of the table's.
bool write_picture_file(const std::string& path);
// The temporaries that screenshots killed before they ended left in the current folder.
void remove_abandoned_screenshot_temporaries();

}  // namespace plotter
