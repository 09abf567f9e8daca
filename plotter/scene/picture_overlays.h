#pragma once
// What the 3D window draws over the picture: the information band at the top, the settings
// line at the bottom right, and the page and text helpers they use.
#include <cstdint>

#include "platform/base/dos_colors.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/settings/plot_settings.h"

namespace plotter {

// Palette indexes of the window palette beside the settings' colours.
constexpr std::int16_t COLOR_WHITE = platform::DOS_WHITE;
constexpr std::int16_t COLOR_BLACK = 16;
constexpr std::int16_t COLOR_BAND_BLUE = 143;
constexpr std::int16_t COLOR_BAND_DARK = 80;

// Fills the whole draw page with settings.colorBack.
void clear_page(const PlotSettings& settings, const ViewGeometry& view);
// Fills the screen-wide strip of one text row, its top at pixel row y, with colorBack.
void clear_text_row(const PlotSettings& settings, const ViewGeometry& view, std::int16_t y);
// The text centred on the text columns, its top at pixel row y; one that does not fit
// starts at the left edge.
void draw_centered_text(const ViewGeometry& view, const char* text, std::int16_t y, std::int16_t color);
// White text with a black shadow to its right and below.
void draw_shadowed_text(std::int16_t x, std::int16_t y, const char* text);

void draw_info_band(const PlotSettings& settings, const ViewGeometry& view);
void draw_settings_line(const PlotSettings& settings, const ViewGeometry& view);

}  // namespace plotter
