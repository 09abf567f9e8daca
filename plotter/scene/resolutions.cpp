/*
 * Finds the table row of a stored choice by linear search, and derives a row's size and label from
 * its graphics mode.
 */
#include "plotter/scene/resolutions.h"

#include <algorithm>

namespace plotter {

const Resolution* resolution_of(std::int16_t choice) {
  auto row = std::find_if(RESOLUTIONS.begin(), RESOLUTIONS.end(), [&](const Resolution& r) { return r.choice == choice; });
  // Points into the constant table itself, so the caller must not free it.
  return row == RESOLUTIONS.end() ? nullptr : &*row;
}

ResolutionSize resolution_size(const Resolution& row) {
  ResolutionSize size;
  gfx_mode_size(row.mode, size.width, size.height);
  return size;
}

std::string resolution_label(const Resolution& row) {
  const ResolutionSize size = resolution_size(row);
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace plotter
