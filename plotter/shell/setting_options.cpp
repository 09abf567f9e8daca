#include "plotter/shell/setting_options.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cmdline/option_values.h"
#include "plotter/renderer/resolutions.h"
#include "plotter/settings/plot_styles.h"

namespace plotter {
namespace {

// "plot style 0-7: wireframe, constant, ..."
std::string style_help() {
  std::string text = "plot style 0-" + std::to_string(PLOT_STYLE_COUNT - 1) + ":";
  for (const PlotStyleRow& row : PLOT_STYLES) text += (&row == PLOT_STYLES ? " " : ", ") + std::string(row.option);
  return text;
}

// "640x480, 800x600, 1024x768 or 1280x1024"
std::string resolution_help() {
  const std::vector<Resolution>& rows = resolutions();
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i)
    text += (i == 0 ? "" : i + 1 == rows.size() ? " or " : ", ") + rows[i].label;
  return text;
}

// Made before ROWS, which points into them.
const std::string STYLE_HELP = style_help();
const std::string RESOLUTION_HELP = resolution_help();

bool read_style(const std::string& text, long& style) {
  for (long index = 0; index < PLOT_STYLE_COUNT; ++index)
    if (text == PLOT_STYLES[index].option) {
      style = index;
      return true;
    }
  return cmdline::read_integer(text, 0, PLOT_STYLE_COUNT - 1, style);
}

// The styles are drawn only with hidden back faces.
bool take_style(const std::string& text, PlotSettings& into) {
  long style = 0;
  if (!read_style(text, style)) return false;
  into.style = static_cast<std::int16_t>(style);
  if (style != 0) into.hide = 1;
  return true;
}

// Numbers out of the settings' range are taken as they are: the settings review corrects
// them as it corrects Settings.DAT.
const cmdline::OptionRow<PlotSettings> ROWS[] = {
    {{"size", "L", "X-Y plot size (0.5 to 8)"}, cmdline::take_real<&PlotSettings::length>},
    {{"grid", "N", "grid steps (40 to 320, a multiple of 4)"}, cmdline::take_integer<&PlotSettings::grid>},
    {{"pitch", "P", "eye pitch (20 or more)"}, cmdline::take_real<&PlotSettings::eyePitch>},
    {{"yaw", "Y", "eye yaw in degrees (10 to 80)"}, cmdline::take_integer<&PlotSettings::eyeYaw>},
    {{"roll", "R", "eye roll in degrees (1 to 179)"}, cmdline::take_integer<&PlotSettings::eyeRoll>},
    {{"resolution", "1..4", RESOLUTION_HELP.c_str()}, cmdline::take_integer<&PlotSettings::vMode, 1, 4>},
    {{"style", "N|NAME", STYLE_HELP.c_str()}, take_style},
    {{"hide", "0|1", "hide back faces"}, cmdline::take_integer<&PlotSettings::hide, 0, 1>},
    {{"shadow", "0|1", "back shadow"}, cmdline::take_integer<&PlotSettings::shadow, 0, 1>},
    {{"multiplier", "M", "light multiplier of the gray scale styles"}, cmdline::take_real<&PlotSettings::multiplier>},
};

}  // namespace

std::span<const cmdline::OptionRow<PlotSettings>> setting_option_rows() { return ROWS; }

}  // namespace plotter
