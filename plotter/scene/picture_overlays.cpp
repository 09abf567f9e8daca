/*
 * Draws the flat parts of a picture on the current draw page: the cleared background, centered
 * lines of text, the band along the top and the small settings panel near the lower right corner.
 * Positions are worked out from the cell and screen sizes in the view, partly in text cells and
 * partly in pixels. Clearing covers the whole page, so it has to come before anything that is to
 * stay visible.
 */
#include "plotter/scene/picture_overlays.h"

#include <cstring>
#include <string>

#include "gfx/gfx.h"
#include "plotter/scene/tile_painter.h"
#include "plotter/scene/view_geometry.h"
#include "platform/console/c_format.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/plot_styles.h"
#include "typeset/formula_panel.h"

namespace plotter {

namespace {

constexpr const char* TITLE = "Surflux by Tewellan - 3D Window";

void fill_rect(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1,
               std::int16_t color) {
  gfx_set_color(color);
  gfx_move_to(x0, y0);
  gfx_fill_rect_to(x1, y1);
}

std::int16_t last_column(const ViewGeometry& view) { return static_cast<std::int16_t>(view.screenWidth - 1); }

void draw_band_texts(const PlotSettings& settings, const ViewGeometry& view) {
  draw_centered_text(view, TITLE, 1, COLOR_WHITE);
  // The tile count is multiplied in 32 bits: a grid of 200 gives 40000, more than a signed 16-bit
  // value holds.
  std::string ranges = platform::c_format("X-Y Plot ranges: [%1.3f,%1.3f]. Tiles: %lu.", -view.halfRange,
                                view.halfRange,
                                static_cast<unsigned long>(static_cast<std::uint32_t>(
                                    static_cast<std::int32_t>(settings.grid) * settings.grid)));
  draw_centered_text(view, ranges.c_str(), static_cast<std::int16_t>(view.cellHeight + 1), COLOR_WHITE);
  // '@' is the font's degree sign.
  std::string eye = platform::c_format(
      "Eye: (%1.3f, %03d@, %03d@) (%2.3f, %2.3f, %2.3f)  Screen Center: %03d, %03d",
      settings.eyePitch, settings.eyeYaw, settings.eyeRoll, view.eyeX, view.eyeY, view.eyeZ,
      settings.xCenter, settings.yCenter);
  draw_centered_text(view, eye.c_str(), static_cast<std::int16_t>(2 * view.cellHeight + 2), COLOR_WHITE);
}

}  // namespace

void clear_page(const PlotSettings& settings, const ViewGeometry& view) {
  fill_rect(0, 0, last_column(view), static_cast<std::int16_t>(view.screenHeight - 1),
            settings.colorBack);
}

// y is a pixel row, not a text row; both ends are filled, hence the - 1 for exactly one cell
// height.
void clear_text_row(const PlotSettings& settings, const ViewGeometry& view, std::int16_t y) {
  fill_rect(0, y, last_column(view), static_cast<std::int16_t>(y + view.cellHeight - 1), settings.colorBack);
}

void draw_centered_text(const ViewGeometry& view, const char* text, std::int16_t y, std::int16_t color) {
  // Signed, so that a long text gives a negative number instead of wrapping. With 80 columns, 31
  // characters leave 48 spare and start at column 25; 80 characters give -1 and start at 0.
  const long spare = static_cast<long>(view.textColumns) - static_cast<long>(std::strlen(text)) - 1;
  // A text as wide as the screen or wider starts at its left edge.
  const auto x = static_cast<std::int16_t>(spare < 0 ? 0 : (spare / 2 + 1) * view.cellWidth);
  gfx_draw_text(x, y, color, text);
}

// The white copy goes last, one pixel left of the black ones, so that it covers them where they
// overlap.
void draw_shadowed_text(std::int16_t x, std::int16_t y, const char* text) {
  gfx_draw_text(static_cast<std::int16_t>(x + 2), y, COLOR_BLACK, text);
  gfx_draw_text(static_cast<std::int16_t>(x + 2), static_cast<std::int16_t>(y + 1), COLOR_BLACK,
                text);
  gfx_draw_text(static_cast<std::int16_t>(x + 1), y, COLOR_WHITE, text);
}

void draw_info_band(const PlotSettings& settings, const ViewGeometry& view) {
  if (settings.onScreenInfos != 0) {
    // Row bandHeight itself belongs to the band, in both forms of it.
    for (int row = 0; row <= view.bandHeight; ++row)
      gfx_shaded_hline(0, COLOR_BAND_BLUE, last_column(view), COLOR_BAND_DARK,
                       static_cast<std::int16_t>(row));
    draw_band_texts(settings, view);
    return;
  }
  // The title bar comes second because both rectangles include row cellHeight, which must end up
  // blue.
  fill_rect(0, view.cellHeight, last_column(view), view.bandHeight, settings.colorBack);
  fill_rect(0, 0, last_column(view), view.cellHeight, COLOR_BAND_BLUE);
  draw_centered_text(view, TITLE, 1, COLOR_WHITE);
}

void draw_settings_line(const PlotSettings& settings, const ViewGeometry& view) {
  if (settings.onScreenSettings != 1) return;
  // Column and row count text cells and are turned into pixels below: 80 columns of 8 pixels give
  // column 63, x = 504.
  auto column = static_cast<std::int16_t>(view.textColumns - 17);
  auto row = static_cast<std::int16_t>(view.textRows - 2);
  std::int16_t width = 15, height = 1;
  typeset::draw_stipple_panel(column, row, width, height);
  auto x = static_cast<std::int16_t>(view.cellWidth * column);
  auto y = static_cast<std::int16_t>(view.cellHeight * row);
  if (settings.shadow != 0) draw_shadowed_text(x, y, "S");
  // Moves on even when no S was drawn, so H keeps its place.
  x = static_cast<std::int16_t>(x + view.cellWidth);
  if (settings.hide != 0) {
    draw_shadowed_text(x, y, "H");
    x = static_cast<std::int16_t>(x + 2 * view.cellWidth);
    // The style's name starts two cells after H, and only appears with hide on; a style without a
    // name leaves the space empty.
    if (const char* name = plot_style(settings.style).name) draw_shadowed_text(x, y, name);
  }
}

}  // namespace plotter
