#pragma once
// The screen resolutions the settings offer: the choice that Settings.DAT stores as VMode
// and the graphics mode it sets; the mode's size is the graphics kit's (the one home of the
// sizes), with the label the help and the menu show.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "gfx/gfx.h"

namespace plotter {

struct Resolution {
  std::int16_t choice;  // 1 to 4, settings.vMode
  std::int16_t mode;    // GFX_MODE_*
};

inline constexpr std::array<Resolution, 4> RESOLUTIONS{{
    {1, GFX_MODE_640},
    {2, GFX_MODE_800},
    {3, GFX_MODE_1024},
    {4, GFX_MODE_1280},
}};

// In the order of the choices.
constexpr std::span<const Resolution> resolutions() { return RESOLUTIONS; }

// The row of a choice; nullptr for a choice outside the table.
const Resolution* resolution_of(std::int16_t choice);

struct ResolutionSize {
  int width = 0;
  int height = 0;
};
ResolutionSize resolution_size(const Resolution& row);
// "640x480"
std::string resolution_label(const Resolution& row);

}  // namespace plotter
