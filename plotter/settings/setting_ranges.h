#pragma once
// The valid values of the view settings that the review, the command line and the 3D
// window's keys all keep within.
namespace plotter {

// The valid values of a view setting, what replaces a value outside them, and its value
// with no Settings.DAT. The command line refuses values outside (its rows and its help read
// these); the review replaces them; the keys stop at their ends. The yaw starts at 30 but
// falls back to 35.
struct SettingRange {
  const char* option;  // the setting's command-line name
  double low, high;
  double fallback;
  double initial;
};

inline constexpr SettingRange SIZE_RANGE{"size", 0.5, 8, 4, 4};
// Also a multiple of 4, rounded up; out of range, the least grid.
inline constexpr SettingRange GRID_RANGE{"grid", 40, 320, 40, 40};
inline constexpr SettingRange YAW_RANGE{"yaw", 10, 80, 35, 30};
inline constexpr SettingRange ROLL_RANGE{"roll", 1, 179, 50, 50};

}  // namespace plotter
