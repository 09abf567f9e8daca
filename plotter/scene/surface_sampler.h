#pragma once
// Draws one picture of the surface: the grid walked quadrant by quadrant from far to near,
// every drawable tile handed to a painter, and the axes between the quadrants.
#include <cstdint>

#include "engine/compiled_tree.h"
#include "engine/parse_node.h"
#include "plotter/scene/tile_painter.h"

namespace plotter {

// The three calls the walk makes; tests substitute recorders for the real painter. The real
// one paints its tiles in bands, on the render threads (in_bands), with the same pixels.
struct TilePainter {
  void (*paint)(const TileCorners& tile);
  void (*step)();
  void (*finish)(ScreenPoint c, ScreenPoint d);
  bool in_bands = false;
};

inline constexpr TilePainter REAL_PAINTER{paint_tile, step_tile_color, finish_row, true};

// The whole picture on the current draw page: the grid's lines evaluated and projected on
// the render threads, the painter's calls made in the walk's order. True when any tile was
// painted.
bool draw_scene(const engine::CompiledTree& function, const TilePainter& painter = REAL_PAINTER);
// The same for a tree compiled for this one picture.
bool draw_scene(const engine::ParseNode* function, const TilePainter& painter = REAL_PAINTER);

}  // namespace plotter
