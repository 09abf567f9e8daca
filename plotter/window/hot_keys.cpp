/*
 * Applies one key of the 3D window to the plot settings and tells the caller what has to follow.
 * NewPicture means the change shows only after a redraw; Nothing means the key had no effect or
 * its handler has already drawn on the screen. The handlers change angles, pitch and multiplier
 * without checking them, so correct_settings_after_key has to run before those values are used for
 * a picture. Its result tells whether a value had to be put back.
 */
#include "plotter/window/hot_keys.h"

#include "gfx/gfx.h"
#include "plotter/window/clamp_setting.h"
#include "plotter/window/function_box_mover.h"
#include "plotter/window/mandelbrot.h"
#include "plotter/export/picture_file.h"
#include "plotter/scene/tile_painter.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/scene/picture_overlays.h"
#include "plotter/settings/plot_styles.h"
#include "typeset/formula_panel.h"

namespace plotter {

namespace {

// Works only for flags holding 0 or 1: a 2 would turn into -1 and then back into 2.
template <typename Flag>
void toggle(Flag& flag) {
  flag = static_cast<Flag>(1 - flag);
}

bool gray_style(const PlotSettings& settings) { return plot_style(settings.style).fill == TileFill::Gray; }

// Only the gray styles react to the multiplier; elsewhere the key is dropped, which saves a
// pointless redraw.
KeyAction change_multiplier(PlotSettings& settings, double factor) {
  if (!gray_style(settings)) return KeyAction::Nothing;
  settings.multiplier *= factor;
  return KeyAction::NewPicture;
}

KeyAction change_style(PlotSettings& settings, int direction) {
  if (settings.hide != 1) return KeyAction::Nothing;
  // Both directions wrap around. Stepping back from 0 is a case of its own because -1 %
  // PLOT_STYLE_COUNT would stay negative in C++.
  if (direction < 0)
    settings.style = static_cast<std::int16_t>(settings.style == 0 ? PLOT_STYLE_COUNT - 1 : settings.style - 1);
  else
    settings.style = static_cast<std::int16_t>((settings.style + 1) % PLOT_STYLE_COUNT);
  return KeyAction::NewPicture;
}

KeyAction adjust(std::int16_t& field, int delta) {
  field = static_cast<std::int16_t>(field + delta);
  return KeyAction::NewPicture;
}

KeyAction adjust_pitch(PlotSettings& settings, double delta) {
  settings.eyePitch += delta;
  return KeyAction::NewPicture;
}

// The band is drawn again after either change of the flag, so no new picture is asked for.
KeyAction toggle_infos(const WindowState& window) {
  toggle(window.settings.onScreenInfos);
  draw_info_band(window.settings, window.view);
  return KeyAction::Nothing;
}

KeyAction toggle_function(const WindowState& window) {
  PlotSettings& settings = window.settings;
  toggle(settings.onScreenFunction);
  // Switching the panel off needs a new picture to bring back what it covered; switching it on
  // just draws it over the present one.
  if (settings.onScreenFunction == 0) return KeyAction::NewPicture;
  typeset::draw_formula_panel(*window.box, settings.osfX, settings.osfY);
  return KeyAction::Nothing;
}

KeyAction toggle_settings_line(const WindowState& window) {
  toggle(window.settings.onScreenSettings);
  if (window.settings.onScreenSettings == 0) return KeyAction::NewPicture;
  draw_settings_line(window.settings, window.view);
  return KeyAction::Nothing;
}

KeyAction save_screenshot(WindowState& window) {
  // The file is written before the notice is drawn, which keeps the notice out of the saved
  // picture.
  const char* notice = write_screenshot() ? "Output saved to file." : "Error while writing file.";
  const ViewGeometry& view = window.view;
  draw_centered_text(view, notice, static_cast<std::int16_t>(view.screenHeight - view.cellHeight - 1),
                     window.settings.colorAxis);
  window.saved_notice = true;
  return KeyAction::Nothing;
}

}  // namespace

KeyAction act_on_window_key(int key, WindowState& window) {
  PlotSettings& settings = window.settings;
  switch (key) {
    case '+': return adjust_pitch(settings, 0.25);
    case '-': return adjust_pitch(settings, -0.25);
    case '3': return adjust(settings.eyeYaw, 1);
    case '9': return adjust(settings.eyeYaw, -1);
    case '1': return adjust(settings.eyeRoll, 1);
    case '7': return adjust(settings.eyeRoll, -1);
    case '8': return adjust(settings.yCenter, 1);
    case '2': return adjust(settings.yCenter, -1);
    case 'M': return change_multiplier(settings, 0.5);
    case 'm': return change_multiplier(settings, 2.0);
    case 'T': return change_style(settings, -1);
    case 't': return change_style(settings, +1);
    case 'h': toggle(settings.hide); return KeyAction::NewPicture;
    case 's':
      // Shadow stays as it is under a gray style, so the key asks for no redraw.
      if (gray_style(settings)) return KeyAction::Nothing;
      toggle(settings.shadow);
      return KeyAction::NewPicture;
    case 'i': return toggle_infos(window);
    case 'f': return toggle_function(window);
    case 'e': return toggle_settings_line(window);
    case 'c':
      if (settings.onScreenFunction == 0) return KeyAction::Nothing;
      // The mover returns the page it left on screen, and that page shows the box outline even
      // after Esc, so a new picture is needed whether or not the box moved.
      window.page = move_function_box(settings, window.view, window.page, *window.box);
      window.saved_notice = false;  // the page on screen is the box's backdrop now
      return KeyAction::NewPicture;
    case 'q': return KeyAction::Leave;
    case KEY_SCREENSHOT:
    case KEY_SCREENSHOT_PLAIN: return save_screenshot(window);
    case KEY_MANDELBROT:
    case KEY_MANDELBROT_PLAIN:
      draw_mandelbrot(settings, window.view);
      window.saved_notice = false;
      return KeyAction::Nothing;
    default: return KeyAction::Nothing;
  }
}

bool correct_settings_after_key(PlotSettings& settings, const ViewGeometry& view) {
  bool corrected = clamp_within(settings.eyeYaw, YAW_RANGE);
  // The clamp stands to the left of || so that it runs even when an earlier value was already
  // corrected; the other way round, short-circuiting would skip it.
  corrected = clamp_within(settings.eyeRoll, ROLL_RANGE) || corrected;
  // The least pitch comes from the view, not from a fixed range, and there is no upper bound.
  if (settings.eyePitch < view.minPitch) {
    settings.eyePitch = view.minPitch;
    corrected = true;
  }
  // Doubling 8.0 gives 16.0, which is put back to 8.0 and reported as corrected.
  corrected = clamp_setting(settings.multiplier, 0.125, 8.0) || corrected;
  // Reset on each call without counting as a correction.
  settings.xCenter = 0;
  return corrected;
}

}  // namespace plotter
