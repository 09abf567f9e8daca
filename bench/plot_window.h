#pragma once
// What the plotter's benchmarks share: a function prepared by the plotter's stages, the 3D window
// in the "none" display, and a painter that paints nothing.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/engine.h"
#include "gfx/gfx.h"
#include "plotter/window/hot_keys.h"
#include "plotter/scene/surface_sampler.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/scene/surface_picture.h"
#include "plotter/window/window_3d.h"
#include "plotter/settings/plot_settings.h"
#include "prompt/expression_stages.h"

namespace bench {

inline std::unique_ptr<engine::ParseNode> folded(const char* text) {
  char line[engine::LINE_BUFFER_SIZE] = {};
  std::snprintf(line, sizeof line, "%s", text);
  prompt::PreparedExpression expression;
  prompt::prepare_expression(line, {false, engine::Variant::Plotter}, expression);
  return std::move(expression.root);
}

// The benchmarks' run: what the pictures are drawn from, and the running colours of the
// painter's single calls.
struct PlotState {
  plotter::PlotSettings settings = plotter::default_settings();
  plotter::ViewGeometry view;
  plotter::SceneBuffers buffers;
  plotter::TileColours colours;
  plotter::Frame frame() { return {settings, view, buffers}; }
};
inline PlotState& plot() {
  static PlotState state;
  return state;
}

// The window of the given mode and grid, settings otherwise the defaults, filled tiles.
inline bool open_window(std::int16_t vMode, std::int16_t grid, int style) {
  setenv("GFX_DISPLAY", "none", 1);
  unsetenv("GFX_DUMP_DIR");
  PlotState& p = plot();
  p.settings = plotter::default_settings();
  p.settings.vMode = vMode;
  p.settings.grid = grid;
  p.settings.hide = 1;
  p.settings.style = static_cast<std::int16_t>(style);
  plotter::view_derive(p.settings, p.view);
  if (plotter::enter_window_mode(p.settings, p.view) != 0) return false;
  plotter::view_orient(p.settings, p.view);
  p.colours = plotter::first_colours(p.settings);
  return true;
}

inline void ignore_paint(const plotter::TileCorners&) {}
inline void ignore_step() {}
inline void ignore_finish(plotter::ScreenPoint, plotter::ScreenPoint) {}
inline constexpr plotter::TilePainter NO_PAINTER{ignore_paint, ignore_step, ignore_finish};

}  // namespace bench
