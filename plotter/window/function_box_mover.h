#pragma once
// The function box mover of the 3D window: the box's outline on a plain page, moved with the
// arrow keys.
#include <cstdint>

#include "plotter/scene/view_geometry.h"
#include "plotter/settings/plot_settings.h"
#include "typeset/output_box.h"

namespace plotter {

// Moves the function box with the arrow keys until Enter (kept) or Esc (put back). Takes the
// page the next picture goes to; returns the page on screen when it ends.
std::int16_t move_function_box(PlotSettings& settings, const ViewGeometry& view, std::int16_t page,
                               const typeset::OutputBox& box);

}  // namespace plotter
