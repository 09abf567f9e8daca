#pragma once
// The valid values of the view settings that the review, the command line and the 3D
// window's keys all keep within.
namespace plotter {

// The valid values of a view setting and what replaces a value outside them. The command
// line refuses values outside (its rows read these); the review replaces them; the keys
// stop at their ends.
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

}  // namespace plotter
