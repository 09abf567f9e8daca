#pragma once
// A picture of any colours (the means of a shrunk page) put into at most a given number of
// palette entries, for pictures that carry a palette: sixel colour registers, an indexed
// PNG. Colours are first rounded to the palette's six bits a component; when no more than
// the limit remain, each keeps an entry of its own. Otherwise they are cut by median cut:
// the group with the longest reach of one component, weighted by its pixels, is split at
// its pixels' median along it, until there are as many groups as entries, and each group
// becomes the mean of its pixels. The choice depends on the picture alone.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/vga_palette.h"

namespace platform {

constexpr int MOST_CHOSEN_COLOURS = 256;

struct ChosenColours {
  std::vector<std::uint8_t> indexes;  // one a pixel
  Palette palette{};                  // entries 0 .. count - 1 are used
  int count = 0;
};

// pixels as 0x..RRGGBB; limit from 1 to MOST_CHOSEN_COLOURS.
void choose_colours(const std::uint32_t* pixels, std::size_t count, int limit, ChosenColours& chosen);

}  // namespace platform
