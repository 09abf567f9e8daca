#include "plotter/export/picture_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/files/file_replace.h"
#include "platform/image/bmp_writer.h"
#include "platform/image/png_writer.h"
#include "plotter/export/shown_page.h"

namespace plotter {
namespace {

// A link named like the file is replaced, never written through: in a shared folder it
// could point at any file of the user's.
constexpr platform::LinkRule PICTURE_LINKS = platform::LinkRule::Replace;

}  // namespace

bool page_bytes(PageEncoding encoding, std::vector<std::uint8_t>& bytes) {
  const ShownPage page = read_shown_page();
  if (encoding == PageEncoding::Png)
    return platform::png8_bytes(page.width, page.height, page.pixels, page.palette, bytes);
  bytes = platform::bmp8_bytes(page.width, page.height, page.pixels, page.palette);
  return true;
}

bool replace_with_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
  const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  errno = 0;
  if (platform::replace_file(path.c_str(), file, PICTURE_LINKS)) return true;
  reason = errno != 0 ? std::strerror(errno) : "unknown error";
  return false;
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
