#pragma once
// A 3D window in the "none" display with the default settings, and functions to plot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "gfx/gfx.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/window/window_3d.h"
#include "plotter/settings/plot_settings.h"
#include "tests/tools/prepared_tree.h"

namespace plotter::testing {

// The parsed and folded tree of a function, as the prompt loop hands it on.
inline std::unique_ptr<engine::ParseNode> plot_function(const char* text) {
  std::unique_ptr<engine::ParseNode> root = test_tools::prepared_tree(text, {false, engine::Variant::Plotter});
  EXPECT_NE(root, nullptr) << text;
  return root;
}

// What a picture is drawn from, as a run owns it.
struct PlotState {
  PlotSettings settings = default_settings();
  ViewGeometry view;
  SceneBuffers buffers;
  Frame frame() { return {settings, view, buffers}; }
};

// Default settings, the view derived, and the window's mode entered.
inline void open_window(PlotState& state, std::int16_t vMode = 2) {
  setenv("GFX_DISPLAY", "none", 1);
  unsetenv("GFX_DUMP_DIR");
  state.settings = default_settings();
  state.settings.vMode = vMode;
  view_derive(state.settings, state.view);
  ASSERT_EQ(enter_window_mode(state.settings, state.view), 0);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { open_window(state); }
  void TearDown() override { gfx_init_mode(GFX_MODE_TEXT); }

  PlotState state;
  PlotSettings& settings = state.settings;
  ViewGeometry& view = state.view;
};

}  // namespace plotter::testing
