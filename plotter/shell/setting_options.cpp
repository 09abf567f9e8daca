/*
 * Turns the text of each command-line setting into a field of PlotSettings. One table pairs an
 * option's name and help with the function that reads its text, and the readers defined here write
 * to the record only once the text is accepted, returning false otherwise. Help texts and readers
 * draw on the same ranges, style table and resolution list, so a changed bound shows up in both.
 * The strings are built at static initialization and the table keeps raw pointers into them, so
 * they have to stay unmodified for the whole run.
 */
#include "plotter/shell/setting_options.h"

#include <cstdint>
#include <type_traits>
#include <string>
#include <vector>

#include "cmdline/option_values.h"
#include "lineinput/offered_number.h"
#include "platform/base/word_list.h"
#include "plotter/scene/resolutions.h"
#include "plotter/settings/plot_styles.h"
#include "plotter/settings/setting_ranges.h"

namespace plotter {
namespace {

// "wireframe, constant, ...", and before them "0-7".
std::string style_names() {
  std::vector<std::string> names;
  for (const PlotStyleRow& row : PLOT_STYLES) names.emplace_back(row.option);
  return platform::word_list(names, ", ");
}

// Styles count from 0, so the last number is one less than the count: 8 styles give "0-7".
std::string style_numbers() { return "0-" + std::to_string(PLOT_STYLE_COUNT - 1); }

// "640x480, 800x600, 1024x768 or 1280x1024"
std::string resolution_help() {
  std::vector<std::string> labels;
  for (const Resolution& row : resolutions()) labels.push_back(resolution_label(row));
  return platform::word_list(labels);
}

// The first and the last choice, as "1 to 4" and "1..4".
std::string resolution_choices(const char* between) {
  // Only the two ends of the list are read, so its choices have to ascend without gaps for the
  // text to be true; take_resolution takes its bounds from the same ends.
  return std::to_string(resolutions().front().choice) + between + std::to_string(resolutions().back().choice);
}

// Takes the choice number, not a size such as 800x600. The value is held in a long until it has
// passed the bounds, so the narrowing cast cannot change it.
bool take_resolution(const std::string& text, PlotSettings& into) {
  long choice = 0;
  if (!cmdline::read_integer(text, resolutions().front().choice, resolutions().back().choice, choice)) return false;
  into.vMode = static_cast<std::int16_t>(choice);
  return true;
}

std::string range_text(const SettingRange& range) {
  return lineinput::shortest_number_text(range.low) + " to " + lineinput::shortest_number_text(range.high);
}

// Made before ROWS, which points into them.
const std::string STYLE_HELP = "plot style " + style_numbers() + ": " + style_names();
const std::string STYLE_VALUES = style_numbers() + " or " + style_names();
const std::string RESOLUTION_HELP = resolution_help();
const std::string SIZE_VALUES = range_text(SIZE_RANGE);
const std::string GRID_VALUES = range_text(GRID_RANGE);
const std::string YAW_VALUES = range_text(YAW_RANGE);
const std::string ROLL_VALUES = range_text(ROLL_RANGE);
const std::string RESOLUTION_VALUES = resolution_choices(" to ");
const std::string RESOLUTION_NAME = resolution_choices("..");
// Built from SIZE_VALUES, so it has to stay below it: objects in one file are initialized in the
// order they are defined. The help strings after it depend on their value texts in the same way.
const std::string SIZE_HELP = "X-Y plot size (" + SIZE_VALUES + ")";
const std::string GRID_HELP = "grid steps (" + GRID_VALUES + ", a multiple of 4)";
const std::string YAW_HELP = "eye yaw in degrees (" + YAW_VALUES + ")";
const std::string ROLL_HELP = "eye roll in degrees (" + ROLL_VALUES + ")";

// A number of the setting's range: one outside is refused, not corrected.
template <auto FIELD, const SettingRange& RANGE>
bool take_within(const std::string& text, PlotSettings& into) {
  using Field = cmdline::FieldOf<FIELD>;
  // The field's own type picks the reader, so a whole-number field takes no fraction. The bounds
  // are cast to long there, which would cut off a fractional bound, and they must also fit the
  // field's type.
  if constexpr (std::is_integral_v<Field>) {
    long value = 0;
    if (!cmdline::read_integer(text, static_cast<long>(RANGE.low), static_cast<long>(RANGE.high), value)) return false;
    into.*FIELD = static_cast<Field>(value);
  } else {
    double value = 0;
    if (!cmdline::read_real(text, value) || value < RANGE.low || value > RANGE.high) return false;
    into.*FIELD = value;
  }
  return true;
}

// Names are tried first, by exact and case-sensitive match, and the position in PLOT_STYLES is the
// style's number: "wireframe" gives 0 and "constant" gives 1. Other text has to be a number in the
// table's range.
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
  // Style 0 leaves hide as it was. Because options apply in order, "--hide 0 --style 3" ends with
  // hide at 1, while "--style 3 --hide 0" ends with 0.
  if (style != 0) into.hide = 1;
  return true;
}

// Numbers out of a setting's range are refused; one the settings review corrects within
// it (a grid that is no multiple of 4, a pitch below the least) is corrected as the review
// corrects Settings.DAT, and the correction named.
const cmdline::OptionRow<PlotSettings> ROWS[] = {
    {{"size", "L", SIZE_HELP.c_str(), '\0', SIZE_VALUES.c_str()},
     take_within<&PlotSettings::length, SIZE_RANGE>},
    {{"grid", "N", GRID_HELP.c_str(), '\0', GRID_VALUES.c_str()},
     take_within<&PlotSettings::grid, GRID_RANGE>},
    {{"pitch", "P", "eye pitch (20 or more)", '\0', "a number"}, cmdline::take_real<&PlotSettings::eyePitch>},
    {{"yaw", "Y", YAW_HELP.c_str(), '\0', YAW_VALUES.c_str()},
     take_within<&PlotSettings::eyeYaw, YAW_RANGE>},
    {{"roll", "R", ROLL_HELP.c_str(), '\0', ROLL_VALUES.c_str()},
     take_within<&PlotSettings::eyeRoll, ROLL_RANGE>},
    {{"resolution", RESOLUTION_NAME.c_str(), RESOLUTION_HELP.c_str(), '\0', RESOLUTION_VALUES.c_str()}, take_resolution},
    {{"style", "N|NAME", STYLE_HELP.c_str(), '\0', STYLE_VALUES.c_str()}, take_style},
    {{"hide", "0|1", "hide back faces", '\0', "0 or 1"}, cmdline::take_integer<&PlotSettings::hide, 0, 1>},
    {{"shadow", "0|1", "back shadow", '\0', "0 or 1"}, cmdline::take_integer<&PlotSettings::shadow, 0, 1>},
    {{"multiplier", "M", "light multiplier of the gray scale styles", '\0', "a number"},
     cmdline::take_real<&PlotSettings::multiplier>},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run, but another file's static
// initializers may run before the rows are built.
std::span<const cmdline::OptionRow<PlotSettings>> setting_option_rows() { return ROWS; }

}  // namespace plotter
