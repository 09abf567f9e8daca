// A tile as the sequence of triangles and lines it stands for, drawn in that order.
#include "platform/raster/kit_tile.h"

#include "platform/raster/kit_draw.h"
#include "platform/raster/kit_triangle.h"

namespace platform {

namespace {

// band_line orders its two ends itself, so the direction d to b to a does not affect which pixels
// light.
void edges_through_b(const PageBand& band, const KitTile& t) {
  band_line(band, t.dx, t.dy, t.bx, t.by, t.edge);
  band_line(band, t.bx, t.by, t.ax, t.ay, t.edge);
}

}  // namespace

// Later calls overwrite earlier ones, so the order within a case decides the final pixels.
void band_paint_tile(const PageBand& band, const KitTile& t) {
  switch (t.shape) {
    case TileShape::Edged:
      band_fill_triangle(band, t.fill, t.ax, t.ay, t.bx, t.by, t.dx, t.dy);
      edges_through_b(band, t);
      // The fill includes its corners, so it repaints pixel d, just drawn in the edge colour;
      // moved before the edges, it would leave d in that colour.
      band_fill_triangle(band, t.fill, t.ax, t.ay, t.cx, t.cy, t.dx, t.dy);
      band_line(band, t.ax, t.ay, t.cx, t.cy, t.edge);
      return;
    case TileShape::Filled:
      band_fill_triangle(band, t.fill, t.ax, t.ay, t.bx, t.by, t.dx, t.dy);
      band_fill_triangle(band, t.fill, t.ax, t.ay, t.cx, t.cy, t.dx, t.dy);
      return;
    case TileShape::Wire:
      edges_through_b(band, t);
      band_line(band, t.ax, t.ay, t.cx, t.cy, t.edge);
      return;
    case TileShape::Closing:
      band_line(band, t.cx, t.cy, t.dx, t.dy, t.edge);
      return;
  }
}

}  // namespace platform
