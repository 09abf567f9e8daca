#pragma once
// Draws one picture of the surface: the grid walked quadrant by quadrant from far to near,
// every drawable tile handed to a painter, and the axes between the quadrants.
#include <cstdint>
#include <memory>

#include "engine/compiled_tree.h"
#include "engine/parse_node.h"
#include "plotter/scene/tile_painter.h"

namespace plotter {

// The three calls the walk makes, for tests to substitute recorders; without them the real
// painter paints its tiles on the render threads, in bands when there are enough of them,
// with the same pixels.
struct TilePainter {
  void (*paint)(const TileCorners& tile) = nullptr;
  void (*step)() = nullptr;
  void (*finish)(ScreenPoint c, ScreenPoint d) = nullptr;
  bool real() const { return paint == nullptr; }
};

inline constexpr TilePainter REAL_PAINTER{};

// The sampler's buffers for one quadrant after another: the caller keeps them from picture
// to picture, so that a picture like the last allocates nothing, and two pictures drawn at
// once each have their own.
struct QuadrantWork;
class SceneBuffers {
 public:
  SceneBuffers();
  ~SceneBuffers();
  SceneBuffers(const SceneBuffers&) = delete;
  SceneBuffers& operator=(const SceneBuffers&) = delete;
  QuadrantWork& work() { return *work_; }

 private:
  std::unique_ptr<QuadrantWork> work_;
};

// What one picture is drawn from: the run's settings, the view derived from them (which the
// picture orients) and the sampler's buffers.
struct Frame {
  const PlotSettings& settings;
  ViewGeometry& view;
  SceneBuffers& buffers;
};

// The whole picture on the current draw page: the grid's lines evaluated and projected on
// the render threads, the painter's calls made in the walk's order, the colours starting
// from the style's first. The view must be oriented. True when any tile was painted.
bool draw_scene(const Frame& frame, const engine::CompiledTree& function, const TilePainter& painter = REAL_PAINTER);
// The same for a tree compiled for this one picture.
bool draw_scene(const Frame& frame, const engine::ParseNode* function, const TilePainter& painter = REAL_PAINTER);

}  // namespace plotter
