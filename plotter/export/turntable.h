#pragma once
// The turntable: the 3D window's first picture at yaw after yaw, swinging from one end of
// the yaw's range to the other and back, as an animated GIF that loops.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/parse_node.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/settings/plot_settings.h"
#include "typeset/output_box.h"

namespace plotter {

// low, low + step, ... up to high at most, then back down, stopping short of low where the
// loop starts again: 10, 15, ..., 80, 75, ..., 15 for 10, 80 and 5.
std::vector<std::int16_t> turntable_yaws(int low, int high, int step);

// Each frame is the picture draw_first_picture draws with the settings at its yaw, palette
// included; the window's mode must be set. delay in hundredths of a second; false when the
// frames cannot be encoded.
bool turntable_gif(const PlotSettings& settings, ViewGeometry& view, const engine::ParseNode* function, const typeset::OutputBox& box,
                   std::span<const std::int16_t> yaws, int delay, std::vector<std::uint8_t>& bytes);

}  // namespace plotter
