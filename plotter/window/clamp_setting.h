#pragma once
// Keeps a setting within its bounds; true when it had to be put back (which cancels a key).
#include "plotter/settings/setting_ranges.h"

namespace plotter {

template <typename T>
bool clamp_setting(T& value, T low, T high) {
  if (value > high) {
    value = high;
    return true;
  }
  if (value < low) {
    value = low;
    return true;
  }
  return false;
}

template <typename T>
bool clamp_within(T& value, const SettingRange& range) {
  return clamp_setting(value, static_cast<T>(range.low), static_cast<T>(range.high));
}

}  // namespace plotter
