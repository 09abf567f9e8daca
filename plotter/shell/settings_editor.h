#pragma once
// The settings review before every plot: each view setting offered for editing and
// corrected when out of range, the palette on request, and the screen resolution.
#include <string>
#include <vector>

namespace plotter {

// The valid values of a view setting and what replaces a value outside them. The command
// line refuses values outside (its rows read these); the review replaces them.
struct SettingRange {
  const char* option;  // the setting's command-line name
  double low, high;
  double fallback;
};

inline constexpr SettingRange SIZE_RANGE{"size", 0.5, 8, 4};
// Also a multiple of 4, rounded up; out of range, the least grid.
inline constexpr SettingRange GRID_RANGE{"grid", 40, 320, 40};
inline constexpr SettingRange YAW_RANGE{"yaw", 10, 80, 35};
inline constexpr SettingRange ROLL_RANGE{"roll", 1, 179, 50};

// A value the review replaced, and why: "is not a multiple of 4".
struct SettingCorrection {
  const char* option;
  double given;
  double drawn;
  std::string reason;
};

// Edits settings in place and derives the view's range quantities (view_derive).
void settings_editor();

// The view settings as the editor leaves them when Enter is pressed at every question
// (the value as offered, then corrected), view_derive included; the palette and the
// resolution are left as they are. Nothing is printed: the corrections made are returned,
// in the order of the questions.
std::vector<SettingCorrection> settings_accept_offered();

}  // namespace plotter
