#pragma once
// One whole picture of the surface on the draw page, as the 3D window shows it: the surface
// and its axes, the information band, the settings line and the formula panel. The window
// draws every picture with it, the files made without the window their first.
#include "engine/compiled_tree.h"
#include "engine/parse_node.h"
#include "plotter/scene/surface_sampler.h"
#include "typeset/output_box.h"

namespace plotter {

// On the current draw page; the function compiled once by the caller, for all its pictures.
void draw_surface_picture(const Frame& frame, const engine::CompiledTree& function, const typeset::OutputBox& box,
                          const TilePainter& painter = REAL_PAINTER);

// The picture the window starts with, drawn on page 0 and shown, for a file of it.
void draw_first_picture(const Frame& frame, const engine::CompiledTree& function, const typeset::OutputBox& box);
void draw_first_picture(const Frame& frame, const engine::ParseNode* function, const typeset::OutputBox& box);

}  // namespace plotter
