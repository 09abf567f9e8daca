#pragma once
// Draws one picture of the surface: the grid walked quadrant by quadrant from far to near,
// every drawable tile handed to a painter, and the axes between the quadrants.
#include <cstdint>

#include "engine/compiled_tree.h"
#include "engine/parse_node.h"
#include "plotter/renderer/tile_painter.h"

namespace plotter {

// The three calls the walk makes; tests substitute recorders for the real painter.
struct TilePainter {
  void (*paint)(const TileCorners& tile);
  void (*step)();
  void (*finish)(ScreenPoint c, ScreenPoint d);
};

inline constexpr TilePainter REAL_PAINTER{paint_tile, step_tile_color, finish_row};

// The whole picture on the current draw page. True when any tile was painted.
bool draw_scene(const engine::ParseNode* function, const TilePainter& painter = REAL_PAINTER);

// One quadrant: columns jFirst to jLast, rows iFirst up to but excluding iEnd, with the
// function in its compiled form.
bool draw_quadrant(const engine::CompiledTree& function, std::int16_t jFirst, std::int16_t jLast,
                   std::int16_t iFirst, std::int16_t iEnd, const TilePainter& painter = REAL_PAINTER);

}  // namespace plotter
