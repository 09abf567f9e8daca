#include "plotter/window/window_3d.h"

#include "gfx/gfx.h"
#include "gfx/text_mode_guard.h"
#include "platform/console/console.h"
#include "plotter/scene/surface_picture.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/window/hot_keys.h"
#include "plotter/scene/resolutions.h"
#include "plotter/scene/picture_overlays.h"

namespace plotter {

namespace {

std::int16_t other(std::int16_t page) { return static_cast<std::int16_t>(1 - page); }

// The previous picture stays in view with a notice while the next one is drawn out of sight;
// a screenshot's notice on its row goes first, so that the two are not drawn over each other.
void draw_picture(WindowState& window) {
  const ViewGeometry& view = window.view;
  gfx_set_draw_page(other(window.page));
  const auto notice_row = static_cast<std::int16_t>(view.screenHeight - view.cellHeight - 1);
  if (window.saved_notice) clear_text_row(window.settings, view, notice_row);
  window.saved_notice = false;
  draw_centered_text(view, "Please wait, evaluating & plotting...", notice_row, window.settings.colorAxis);
  gfx_show_page(other(window.page));

  gfx_set_draw_page(window.page);
  draw_surface_picture(window.frame(), *window.function, *window.box, *window.painter);
  gfx_show_page(window.page);
}

// The second byte of an extended key is a key of its own, so it must survive the discard.
int read_window_key(bool after_prefix) {
  if (!after_prefix) platform::console_flush_keys();
  return platform::console_getch();
}

// Reads keys until one asks for a new picture or to leave, and is not cancelled.
KeyAction wait_for_action(WindowState& window) {
  bool after_prefix = false;
  for (;;) {
    int key = read_window_key(after_prefix);
    after_prefix = key == 0;
    KeyAction action = key == 0 ? KeyAction::Nothing : act_on_window_key(key, window);
    bool cancelled = correct_settings_after_key(window.settings, window.view);
    if (!cancelled && action != KeyAction::Nothing) return action;
  }
}

}  // namespace

std::int16_t enter_window_mode(const PlotSettings& settings, ViewGeometry& view) {
  // A choice outside the table asks for a mode no kit has, and gets that mode's messages.
  constexpr std::int16_t NO_MODE = -1;
  const Resolution* resolution = resolution_of(settings.vMode);
  std::int16_t code = gfx_init_mode(resolution != nullptr ? resolution->mode : NO_MODE);
  if (code != 0) {
    gfx_print_mode_error(code, false);
    return 1;
  }
  set_window_palette();
  view_fit_screen(view);
  return 0;
}

void run_3d_window(PlotSettings& settings, ViewGeometry& view, const engine::ParseNode* function, const typeset::OutputBox& box,
                   const TilePainter& painter) {
  const TextModeGuard text_mode;  // the console is in text mode again on every way out
  const std::unique_ptr<engine::CompiledTree> compiled = engine::compile_tree(function);
  WindowState window{settings, view, compiled.get(), &box, 0, &painter, false, {}};
  for (;;) {
    draw_picture(window);
    KeyAction action = wait_for_action(window);
    window.page = other(window.page);
    if (action == KeyAction::Leave) return;
  }
}

}  // namespace plotter
