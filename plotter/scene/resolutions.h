#pragma once
// The screen resolutions the settings offer: the choice that Settings.DAT stores as VMode
// and the graphics mode it sets, with the mode's size as the graphics kit has it (the one
// home of the sizes) and the label the help and the menu show.
#include <cstdint>
#include <string>
#include <vector>

namespace plotter {

struct Resolution {
  std::int16_t choice;  // 1 to 4, settings.vMode
  std::int16_t mode;    // GFX_MODE_*
  int width = 0;
  int height = 0;
  std::string label;  // "640x480"
};

// In the order of the choices.
const std::vector<Resolution>& resolutions();

// The row of a choice; nullptr for a choice outside the table.
const Resolution* resolution_of(std::int16_t choice);

}  // namespace plotter
