#include "plotter/logo/logo_file.h"

#include <cstdio>

#include "gfx/gfx.h"
#include "platform/kit/bmp_writer.h"
#include "plotter/logo/logo_palette.h"
#include "plotter/logo/logo_picture.h"
#include "plotter/shell/logo_screen.h"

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
  const std::string temporary = path + ".new";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace plotter::logo
