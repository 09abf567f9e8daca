#include "plotter/renderer/window_3d.h"

#include "gfx/gfx.h"
#include "gfx/text_mode_guard.h"
#include "platform/console/console.h"
#include "plotter/renderer/surface_sampler.h"
#include "plotter/renderer/tile_painter.h"
#include "plotter/renderer/view_geometry.h"
#include "plotter/renderer/hot_keys.h"
#include "plotter/renderer/resolutions.h"
#include "plotter/renderer/window_overlays.h"
#include "plotter/settings/plot_settings.h"
#include "typeset/formula_panel.h"

namespace plotter {

namespace {

std::int16_t other(std::int16_t page) { return static_cast<std::int16_t>(1 - page); }

// The previous picture stays in view with a notice while the next one is drawn out of sight;
// a screenshot's notice on its row goes first, so that the two are not drawn over each other.
void draw_picture(WindowState& window) {
  gfx_set_draw_page(other(window.page));
  const auto notice_row = static_cast<std::int16_t>(view.screenHeight - view.cellHeight - 1);
  if (window.saved_notice) clear_text_row(notice_row);
  window.saved_notice = false;
  draw_centered_text("Please wait, evaluating & plotting...", notice_row, settings.colorAxis);
  gfx_show_page(other(window.page));

  gfx_set_draw_page(window.page);
  clear_page();
  view_orient();
  if (!draw_scene(window.function, *window.painter))
    draw_centered_text("No point in View Field.",
                       static_cast<std::int16_t>(view.screenHeight - 2 * view.cellHeight - 1),
                       settings.colorReticle);
  draw_info_band();
  draw_settings_line();
  if (settings.onScreenFunction != 0)
    typeset::draw_formula_panel(*window.box, settings.osfX, settings.osfY);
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
    reset_tile_color();
    bool cancelled = correct_settings_after_key();
    if (!cancelled && action != KeyAction::Nothing) return action;
  }
}

}  // namespace

std::int16_t enter_window_mode() {
  // A choice outside the table asks for a mode no kit has, and gets that mode's messages.
  constexpr std::int16_t NO_MODE = -1;
  const Resolution* resolution = resolution_of(settings.vMode);
  std::int16_t code = gfx_init_mode(resolution != nullptr ? resolution->mode : NO_MODE);
  if (code != 0) {
    gfx_print_mode_error(code, false);
    return 1;
  }
  set_window_palette();
  view_fit_screen();
  return 0;
}

void draw_first_picture(const engine::ParseNode* function, const typeset::OutputBox& box) {
  reset_tile_color();
  WindowState window{function, &box, 0, &REAL_PAINTER};
  draw_picture(window);
}

void run_3d_window(const engine::ParseNode* function, const typeset::OutputBox& box,
                   const TilePainter& painter) {
  const TextModeGuard text_mode;  // the console is in text mode again on every way out
  WindowState window{function, &box, 0, &painter};
  reset_tile_color();
  for (;;) {
    draw_picture(window);
    KeyAction action = wait_for_action(window);
    window.page = other(window.page);
    if (action == KeyAction::Leave) return;
  }
}

}  // namespace plotter
