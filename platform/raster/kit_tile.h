#pragma once
// One tile of a surface in one call: the triangles a-b-d and a-c-d, their edges, or the
// row's closing edge, exactly the pixels (and the overdraw) of the single calls a painter
// would make for them, clipped to a band. The kit's colour and position are left alone, so
// threads can paint bands of one page side by side.
#include <cstdint>

#include "platform/raster/kit.h"

namespace platform {

enum class TileShape : std::uint8_t {
  Edged,    // a-b-d filled, edges d-b and b-a, a-c-d filled, edge a-c
  Filled,   // a-b-d and a-c-d filled
  Wire,     // edges d-b, b-a and a-c
  Closing,  // edge c-d, which closes a row of tiles
};

struct KitTile {
  int ax, ay, bx, by, cx, cy, dx, dy;
  std::uint8_t fill, edge;
  TileShape shape;
};

void band_paint_tile(const PageBand& band, const KitTile& tile);

}  // namespace platform
