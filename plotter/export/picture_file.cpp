/*
 * Encodes the draw page as PNG or bitmap bytes and puts bytes, from here or from a caller, in
 * place at a path. Every encoding begins with a fresh read_shown_page. The bitmap can also go out
 * in pieces: page_file_bytes builds the head and lists the parts, and gathered hands that list to
 * the file writer without joining it. Nothing may be drawn between page_file_bytes and the write.
 */
#include "plotter/export/picture_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/files/file_replace.h"
#include "platform/files/output_file.h"
#include "platform/image/bmp_writer.h"
#include "platform/image/png_writer.h"
#include "plotter/export/shown_page.h"

namespace plotter {
namespace {

// A link named like the file is replaced, never written through: in a shared folder it
// could point at any file of the user's.
constexpr platform::LinkRule PICTURE_LINKS = platform::LinkRule::Replace;

std::string_view text_of(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// errno's text once a write failed.
bool written(bool ok, std::string& reason) {
  // Callers set errno to 0 before the write, so a value found here comes from that call and not
  // from an older failure. On success reason keeps what it held.
  if (!ok) reason = errno != 0 ? std::strerror(errno) : "unknown error";
  return ok;
}

}  // namespace

bool page_bytes(PageEncoding encoding, std::vector<std::uint8_t>& bytes) {
  const ShownPage page = read_shown_page();
  if (encoding == PageEncoding::Png)
    return platform::png8_bytes(page.width, page.height, page.pixels, page.palette, bytes);
  bytes = platform::bmp8_bytes(page.width, page.height, page.pixels, page.palette);
  return true;
}

platform::GatheredBytes FileBytes::gathered() const {
  // Both forms are views, so this FileBytes has to outlive the list returned.
  return pieces.empty() ? platform::GatheredBytes{text_of(bytes)} : pieces;
}

std::vector<std::uint8_t> FileBytes::joined() const {
  if (pieces.empty()) return bytes;
  std::vector<std::uint8_t> whole;
  whole.reserve(platform::gathered_size(pieces));
  for (const std::string_view piece : pieces) whole.insert(whole.end(), piece.begin(), piece.end());
  return whole;
}

bool page_file_bytes(PageEncoding encoding, FileBytes& file) {
  // A FileBytes used before may still list an earlier bitmap's pieces, and gathered would prefer
  // those to a PNG's new bytes.
  file.pieces.clear();
  if (encoding != PageEncoding::Bmp) return page_bytes(encoding, file.bytes);
  const ShownPage page = read_shown_page();
  file.bytes = platform::bmp8_head(page.width, page.height, page.palette);
  // The head must already be in file.bytes, since the pieces point at it there; resizing bytes
  // afterwards would leave them dangling.
  file.pieces = platform::bmp8_pieces(page.width, page.height, page.pixels, file.bytes);
  return true;
}

bool replace_with_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
  errno = 0;
  return written(platform::replace_file(path.c_str(), text_of(bytes), PICTURE_LINKS), reason);
}

bool write_output_bytes(const std::string& path, const FileBytes& file, std::string& reason) {
  errno = 0;
  return written(platform::write_output_file(path.c_str(), file.gathered(), PICTURE_LINKS), reason);
}

bool write_screenshot(const char* path) {
  FileBytes file;
  errno = 0;
  return page_file_bytes(PageEncoding::Bmp, file) && platform::replace_file(path, file.gathered(), PICTURE_LINKS);
}

void remove_abandoned_screenshot_temporaries() {
  platform::remove_abandoned_temporaries(SCREENSHOT_FILE, PICTURE_LINKS);
}

}  // namespace plotter
