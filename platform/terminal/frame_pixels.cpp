/*
 * Points a frame at its pixels and palette: the page's own when the sizes match, otherwise a
 * shrunken, recoloured copy held in members that the next take overwrites.
 */
#include "platform/terminal/frame_pixels.h"

namespace platform {

void FramePixels::take(const Kit& kit, int width, int height, int first, int end, int colours) {
  const std::vector<std::uint8_t>& page = kit_shown_pixels(kit);
  if (width == kit.width && height == kit.height) {
    // Nothing is copied here: the pointer goes straight to row first of the page.
    pixels_ = page.data() + std::size_t(first) * std::size_t(width);
    palette_ = &kit.palette;
    return;
  }
  std::uint32_t colors[256];
  palette_colors(kit.palette, colors);
  reducer_.prepare(kit.width, kit.height, width, height);
  means_.resize(std::size_t(width) * std::size_t(end - first));
  reducer_.reduce_rows(page.data(), colors, first, end, means_.data(), width);
  choose_colours(means_.data(), means_.size(), colours, chosen_);
  pixels_ = chosen_.indexes.data();
  palette_ = &chosen_.palette;
}

}  // namespace platform
