#pragma once
// The 3D window: the surface of the accepted function, turned and restyled with single keys,
// drawn on two pages so that the user sees each picture only when it is complete.
//
// The plotter's main flow calls enter_window_mode() after the settings editor (which has run
// view_derive), and on 0 run_3d_window with its settings and view, the folded Parser Tree and
// the Output Box of the function; run_3d_window returns once the user pressed q, in the text
// mode, the settings as the keys left them.
#include <cstdint>

#include "engine/parse_node.h"
#include "plotter/scene/surface_sampler.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/settings/plot_settings.h"
#include "typeset/output_box.h"

namespace plotter {

// Sets the graphics mode of settings.vMode, the window palette and the screen quantities of
// the view. 1 after printing the video-mode messages when the mode cannot be set, else 0.
std::int16_t enter_window_mode(const PlotSettings& settings, ViewGeometry& view);

// The painter is the real one except in tests.
void run_3d_window(PlotSettings& settings, ViewGeometry& view, const engine::ParseNode* function, const typeset::OutputBox& box,
                   const TilePainter& painter = REAL_PAINTER);

}  // namespace plotter
