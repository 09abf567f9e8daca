#pragma once
// The indexes and palette a sixel or kitty frame is encoded from. A picture of the page's
// size is the page itself, sent 1:1. A smaller one is the page shrunk by area averaging
// (picture_scaler.h), each picture pixel the mean of the page pixels it covers, so that a
// stroke of text one pixel wide fades instead of dropping out; the means then take the
// palette colour_choice.h chooses for them, of at most as many colours as the terminal
// holds.
#include <cstdint>
#include <vector>

#include "platform/image/colour_choice.h"
#include "platform/image/picture_scaler.h"
#include "platform/raster/kit.h"

namespace platform {

class FramePixels {
 public:
  // Rows first .. end - 1 of the shown page as a picture of width x height.
  void take(const Kit& kit, int width, int height, int first, int end, int colours);
  const std::uint8_t* pixels() const { return pixels_; }
  const Palette& palette() const { return *palette_; }

 private:
  const std::uint8_t* pixels_ = nullptr;
  const Palette* palette_ = nullptr;
  PictureReducer reducer_;
  std::vector<std::uint32_t> means_;
  ChosenColours chosen_;
};

}  // namespace platform
