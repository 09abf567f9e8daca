#include "plotter/renderer/picture_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "gfx/gfx.h"
#include "platform/files/file_replace.h"
#include "platform/kit/bmp_writer.h"
#include "platform/kit/png_writer.h"

namespace plotter {
namespace {

// The page on screen as the program sees it through the graphics calls: its rows in the
// kit's own memory, top row first, and the palette in use.
struct ShownPage {
  int width = gfx_screen_width();
  int height = gfx_screen_height();
  const std::uint8_t* pixels = gfx_draw_page_pixels();
  platform::Palette palette{};
};

ShownPage read_shown_page() {
  ShownPage page;
  for (int index = 0; index < 256; ++index) {
    platform::Rgb6& c = page.palette[static_cast<std::size_t>(index)];
    gfx_get_palette_entry(static_cast<std::int16_t>(index), c.r, c.g, c.b);
  }
  return page;
}

// A link named like the picture is replaced, never written through: in a shared folder it
// could point at any file of the user's.
constexpr platform::LinkRule PICTURE_LINKS = platform::LinkRule::Replace;

bool replace_with(const char* path, const std::vector<std::uint8_t>& bytes) {
  const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return platform::replace_file(path, file, PICTURE_LINKS);
}

bool encode_bmp(const ShownPage& page, std::vector<std::uint8_t>& bytes) {
  bytes = platform::bmp8_bytes(page.width, page.height, page.pixels, page.palette);
  return true;
}

bool encode_png(const ShownPage& page, std::vector<std::uint8_t>& bytes) {
  return platform::png8_bytes(page.width, page.height, page.pixels, page.palette, bytes);
}

bool ends_with_folded(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char c = text[text.size() - suffix.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != suffix[i]) return false;
  }
  return true;
}

}  // namespace

struct PictureFormat {
  const char* name;       // the value of --format
  const char* extension;  // in small letters; a file name's is matched in either case
  bool (*encode)(const ShownPage& page, std::vector<std::uint8_t>& bytes);
};

namespace {

// The first row is what standard output gets unless --format says otherwise.
constexpr PictureFormat PICTURE_FORMATS[] = {
    {"png", ".png", encode_png},
    {"bmp", ".bmp", encode_bmp},
};

}  // namespace

const PictureFormat* picture_format_named(const std::string& name) {
  for (const PictureFormat& format : PICTURE_FORMATS)
    if (name == format.name) return &format;
  return nullptr;
}

const PictureFormat* picture_format_of(const std::string& path) {
  if (path == STANDARD_OUTPUT) return &PICTURE_FORMATS[0];
  for (const PictureFormat& format : PICTURE_FORMATS)
    if (ends_with_folded(path, format.extension)) return &format;
  return nullptr;
}

std::string picture_format_names(const char* last_join) {
  std::string text;
  for (const PictureFormat& format : PICTURE_FORMATS)
    text += (text.empty() ? "" : &format == std::end(PICTURE_FORMATS) - 1 ? last_join : ", ") + std::string(format.name);
  return text;
}

bool write_screenshot(const char* path) {
  std::vector<std::uint8_t> bytes;
  return encode_bmp(read_shown_page(), bytes) && replace_with(path, bytes);
}

bool picture_bytes(const PictureFormat& format, std::vector<std::uint8_t>& bytes) {
  return format.encode(read_shown_page(), bytes);
}

bool write_picture_file(const std::string& path, const PictureFormat& format, std::string& reason) {
  std::vector<std::uint8_t> bytes;
  if (!picture_bytes(format, bytes)) {
    reason = "the picture could not be encoded";
    return false;
  }
  errno = 0;
  if (replace_with(path.c_str(), bytes)) return true;
  reason = errno != 0 ? std::strerror(errno) : "unknown error";
  return false;
}

bool write_picture_file(const std::string& path) {
  const PictureFormat* format = picture_format_of(path);
  std::string reason;
  return format != nullptr && path != STANDARD_OUTPUT && write_picture_file(path, *format, reason);
}

void remove_abandoned_screenshot_temporaries() {
  platform::remove_abandoned_temporaries(SCREENSHOT_FILE, PICTURE_LINKS);
}

}  // namespace plotter
