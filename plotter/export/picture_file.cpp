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

bool replace_with_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
  errno = 0;
  return written(platform::replace_file(path.c_str(), text_of(bytes), PICTURE_LINKS), reason);
}

bool write_output_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
  errno = 0;
  return written(platform::write_output_file(path.c_str(), text_of(bytes), PICTURE_LINKS), reason);
}

bool write_screenshot(const char* path) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  return page_bytes(PageEncoding::Bmp, bytes) && replace_with_bytes(path, bytes, reason);
}

void remove_abandoned_screenshot_temporaries() {
  platform::remove_abandoned_temporaries(SCREENSHOT_FILE, PICTURE_LINKS);
}

}  // namespace plotter
