#include "plotter/scene/resolutions.h"

#include <algorithm>

#include "gfx/gfx.h"

namespace plotter {

namespace {

struct Choice {
  std::int16_t choice;
  std::int16_t mode;
};

constexpr Choice CHOICES[] = {
    {1, GFX_MODE_640},
    {2, GFX_MODE_800},
    {3, GFX_MODE_1024},
    {4, GFX_MODE_1280},
};

std::vector<Resolution> with_sizes() {
  std::vector<Resolution> rows;
  for (const Choice& c : CHOICES) {
    Resolution row{c.choice, c.mode, 0, 0, ""};
    gfx_mode_size(row.mode, row.width, row.height);
    row.label = std::to_string(row.width) + "x" + std::to_string(row.height);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

const std::vector<Resolution>& resolutions() {
  static const std::vector<Resolution> rows = with_sizes();
  return rows;
}

const Resolution* resolution_of(std::int16_t choice) {
  const std::vector<Resolution>& rows = resolutions();
  auto row = std::find_if(rows.begin(), rows.end(), [&](const Resolution& r) { return r.choice == choice; });
  return row == rows.end() ? nullptr : &*row;
}

}  // namespace plotter
