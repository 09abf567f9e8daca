#pragma once
// The hot keys of the 3D window, one key at a time, for run_3d_window and its tests.
#include <cstdint>

#include "engine/compiled_tree.h"
#include "plotter/scene/surface_sampler.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/settings/plot_settings.h"
#include "typeset/output_box.h"

namespace plotter {

// What the window draws from: the run's settings, which its keys change, the view derived
// from them, and the function compiled once for all the pictures.
struct WindowState {
  PlotSettings& settings;
  ViewGeometry& view;
  const engine::CompiledTree* function = nullptr;
  const typeset::OutputBox* box = nullptr;
  std::int16_t page = 0;  // the page the next picture is drawn on
  const TilePainter* painter = &REAL_PAINTER;
  // The screenshot's notice stands on the page on screen, on the row of the next picture's.
  bool saved_notice = false;
  SceneBuffers buffers;

  Frame frame() { return {settings, view, buffers}; }
};

enum class KeyAction { Nothing, NewPicture, Leave };

constexpr int KEY_SCREENSHOT = 130;  // é in code page 437
constexpr int KEY_MANDELBROT = 138;  // è
// The same on a keyboard without é and è.
constexpr int KEY_SCREENSHOT_PLAIN = 'p';
constexpr int KEY_MANDELBROT_PLAIN = 'z';

// Acts on one key byte; overlays that need no new picture are drawn at once on the page on
// screen.
KeyAction act_on_window_key(int key, WindowState& window);

// Brings the view settings back into range after a key. True when anything but xCenter had
// to be corrected: the key is then cancelled.
bool correct_settings_after_key(PlotSettings& settings, const ViewGeometry& view);

}  // namespace plotter
