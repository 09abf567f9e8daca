#pragma once
// Keeps a setting within its bounds; true when it had to be put back (which cancels a key).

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

}  // namespace plotter
