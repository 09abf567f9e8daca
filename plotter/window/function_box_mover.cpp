#include "plotter/window/function_box_mover.h"

#include <cstdint>

#include "gfx/gfx.h"
#include "platform/console/console.h"
#include "plotter/window/clamp_setting.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/scene/picture_overlays.h"
#include "typeset/formula_panel.h"

namespace plotter {

namespace {

void draw_box_outline(const PlotSettings& settings, const ViewGeometry& view, std::int16_t page,
                      const typeset::OutputBox& box) {
  gfx_set_draw_page(page);
  clear_page(settings, view);
  draw_info_band(settings, view);
  std::int16_t width = box.width, height = box.height;
  typeset::draw_stipple_panel(settings.osfX, settings.osfY, width, height);
  draw_centered_text(view, "Use arrows to move, ENTER to confirm, ESC to cancel.",
                     static_cast<std::int16_t>(view.screenHeight - (view.cellHeight * view.textRows) / 2),
                     settings.colorAxis);
  gfx_wait_vsync();
  gfx_show_page(page);
}

int read_box_key() {
  platform::console_flush_keys();
  int key = platform::console_getch();
  return key == 0 ? platform::console_getch() : key;
}

// True when the key moved the box; the arrow codes are also the plain letters H, K, M, P.
bool move_by_key(PlotSettings& settings, int key) {
  switch (key) {
    case platform::KEY_UP: --settings.osfY; return true;
    case platform::KEY_DOWN: ++settings.osfY; return true;
    case platform::KEY_LEFT: --settings.osfX; return true;
    case platform::KEY_RIGHT: ++settings.osfX; return true;
    default: return false;
  }
}

// True when the box had left its range and was put back.
bool keep_box_in_range(PlotSettings& settings, const ViewGeometry& view) {
  const auto columns = static_cast<std::int16_t>(view.textColumns - 2);
  const auto rows = static_cast<std::int16_t>(view.textRows - 2);
  bool corrected = clamp_setting<std::int16_t>(settings.osfX, 1, columns);
  return clamp_setting<std::int16_t>(settings.osfY, 4, rows) || corrected;
}

}  // namespace

std::int16_t move_function_box(PlotSettings& settings, const ViewGeometry& view, std::int16_t page,
                               const typeset::OutputBox& box) {
  std::int16_t saved_x = settings.osfX, saved_y = settings.osfY;
  for (;;) {
    auto shown = static_cast<std::int16_t>(1 - page);
    draw_box_outline(settings, view, shown, box);
    int key;
    for (;;) {
      key = read_box_key();
      if (key == platform::KEY_ESCAPE) {
        settings.osfX = saved_x;
        settings.osfY = saved_y;
        return shown;
      }
      // Enter passes the range check like a move: a box out of range (from the settings file)
      // is put back and the key dropped.
      if (key == platform::KEY_ENTER) {
        if (!keep_box_in_range(settings, view)) break;
      } else if (move_by_key(settings, key) && !keep_box_in_range(settings, view)) {
        break;
      }
    }
    page = shown;
    if (key == platform::KEY_ENTER) return page;
  }
}

}  // namespace plotter
