/*
 * Draws the logo on a kit of its own, cuts the picture's rectangle out of the page and encodes it
 * as an 8-bit bitmap, which write_logo puts at path. The mode and palette are set before drawing,
 * and the same palette goes into the file.
 */
#include "plotter/logo/logo_file.h"

#include <string_view>

#include "gfx/gfx.h"
#include "platform/files/file_replace.h"
#include "platform/image/bmp_writer.h"
#include "plotter/logo/logo_layout.h"
#include "plotter/logo/logo_palette.h"
#include "plotter/logo/logo_picture.h"

namespace plotter::logo {

std::vector<std::uint8_t> logo_bmp_bytes() {
  platform::Kit kit;
  platform::kit_set_mode(kit, GFX_MODE_640);
  kit.palette = logo_palette();
  draw_logo(kit);
  const std::vector<std::uint8_t> pixels = cut_picture(kit);
  // 556 is a multiple of 4: the rows need no filler, as the reader expects.
  return platform::bmp8_bytes(LOGO_WIDTH, LOGO_HEIGHT, pixels.data(), kit.palette);
}

bool write_logo(const std::string& path) {
  const std::vector<std::uint8_t> bytes = logo_bmp_bytes();
  const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return platform::replace_file(path.c_str(), file, platform::LinkRule::Replace);
}

}  // namespace plotter::logo
