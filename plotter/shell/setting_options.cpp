#include "plotter/shell/setting_options.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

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

const std::string STYLE_HELP = style_help();
const std::string RESOLUTION_HELP = resolution_help();

const cmdline::OptionSpec SPECS[] = {
    {"size", "L", "X-Y plot size (0.5 to 8)"},
    {"grid", "N", "grid steps (40 to 320, a multiple of 4)"},
    {"pitch", "P", "eye pitch (20 or more)"},
    {"yaw", "Y", "eye yaw in degrees (10 to 80)"},
    {"roll", "R", "eye roll in degrees (1 to 179)"},
    {"resolution", "1..4", RESOLUTION_HELP.c_str()},
    {"style", "N|NAME", STYLE_HELP.c_str()},
    {"hide", "0|1", "hide back faces"},
    {"shadow", "0|1", "back shadow"},
    {"multiplier", "M", "light multiplier of the gray scale styles"},
};

constexpr long SHORT_MIN = std::numeric_limits<std::int16_t>::min();
constexpr long SHORT_MAX = std::numeric_limits<std::int16_t>::max();

bool read_style(const std::string& text, long& style) {
  for (long index = 0; index < PLOT_STYLE_COUNT; ++index)
    if (text == PLOT_STYLES[index].option) {
      style = index;
      return true;
    }
  return cmdline::read_integer(text, 0, PLOT_STYLE_COUNT - 1, style);
}

bool read_short(const std::string& text, long low, long high, std::int16_t& field) {
  long value = 0;
  if (!cmdline::read_integer(text, low, high, value)) return false;
  field = static_cast<std::int16_t>(value);
  return true;
}

bool read_flag(const std::string& text, std::uint8_t& field) {
  long value = 0;
  if (!cmdline::read_integer(text, 0, 1, value)) return false;
  field = static_cast<std::uint8_t>(value);
  return true;
}

bool take(const std::string& name, const std::string& value, PlotSettings& into) {
  if (name == "size") return cmdline::read_real(value, into.length);
  if (name == "grid") return read_short(value, SHORT_MIN, SHORT_MAX, into.grid);
  if (name == "pitch") return cmdline::read_real(value, into.eyePitch);
  if (name == "yaw") return read_short(value, SHORT_MIN, SHORT_MAX, into.eyeYaw);
  if (name == "roll") return read_short(value, SHORT_MIN, SHORT_MAX, into.eyeRoll);
  if (name == "resolution") return read_short(value, 1, 4, into.vMode);
  if (name == "hide") return read_flag(value, into.hide);
  if (name == "shadow") return read_flag(value, into.shadow);
  if (name == "multiplier") return cmdline::read_real(value, into.multiplier);
  long style = 0;
  if (name != "style" || !read_style(value, style)) return false;
  into.style = static_cast<std::int16_t>(style);
  if (style != 0) into.hide = 1;  // the styles are drawn only with hidden back faces
  return true;
}

}  // namespace

std::span<const cmdline::OptionSpec> setting_option_specs() { return SPECS; }

bool is_setting_option(const std::string& name) {
  return std::any_of(std::begin(SPECS), std::end(SPECS),
                     [&](const cmdline::OptionSpec& spec) { return name == spec.name; });
}

bool apply_setting_option(const cmdline::Option& option, PlotSettings& into, std::string& error) {
  if (take(option.name, option.value, into)) return true;
  error = cmdline::invalid_value(option.name, option.value);
  return false;
}

}  // namespace plotter
