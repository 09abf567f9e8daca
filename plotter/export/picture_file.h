#pragma once
// The page on screen as a picture file, with the palette in use: the uncompressed 8-bit
// bitmap the screenshot key writes, or an 8-bit indexed PNG; and the one way every file
// the plotter makes replaces the file before it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/gathered_bytes.h"

namespace plotter {

constexpr const char* SCREENSHOT_FILE = "shot.BMP";

enum class PageEncoding : std::uint8_t { Png, Bmp };

// The draw page, which must be the page on screen, as the file would hold it; false when it
// cannot be encoded.
bool page_bytes(PageEncoding encoding, std::vector<std::uint8_t>& bytes);

// A file's bytes: whole in bytes, or, for the bitmap of a page, as pieces that point into
// bytes (its head) and into the page's own rows, which must then stay as they are until the
// file is written: a large page is not copied once more on its way to the file.
struct FileBytes {
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;  // the pieces point into this one's bytes
  FileBytes& operator=(const FileBytes&) = delete;

  std::vector<std::uint8_t> bytes;
  platform::GatheredBytes pieces;  // none: bytes is the file

  platform::GatheredBytes gathered() const;
  std::vector<std::uint8_t> joined() const;
};

// As page_bytes, the bitmap's rows left in the page.
bool page_file_bytes(PageEncoding encoding, FileBytes& file);
// An existing file is replaced as a whole: false, with the old file as it was, no partial
// file and the reason (strerror's text), when that fails.
bool replace_with_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason);
// The file --output names: a character device or a named pipe there (itself or at the end
// of a link: /dev/null, /dev/stdout) is written into; anything else replaced as above, a
// link by a plain file, its target untouched.
bool write_output_bytes(const std::string& path, const FileBytes& file, std::string& reason);
// The draw page as the bitmap.
bool write_screenshot(const char* path = SCREENSHOT_FILE);
// The temporaries that screenshots killed before they ended left in the current folder.
void remove_abandoned_screenshot_temporaries();

}  // namespace plotter
