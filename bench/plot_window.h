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

// The window of the given mode and grid, settings otherwise the defaults, filled tiles.
inline bool open_window(std::int16_t vMode, std::int16_t grid, int style) {
  setenv("GFX_DISPLAY", "none", 1);
  unsetenv("GFX_DUMP_DIR");
  plotter::settings_defaults();
  plotter::settings.vMode = vMode;
  plotter::settings.grid = grid;
  plotter::settings.hide = 1;
  plotter::settings.style = static_cast<std::int16_t>(style);
  plotter::view_derive();
  if (plotter::enter_window_mode() != 0) return false;
  plotter::view_orient();
  plotter::reset_tile_color();
  return true;
}

inline void ignore_paint(const plotter::TileCorners&) {}
inline void ignore_step() {}
inline void ignore_finish(plotter::ScreenPoint, plotter::ScreenPoint) {}
inline constexpr plotter::TilePainter NO_PAINTER{ignore_paint, ignore_step, ignore_finish};

}  // namespace bench
