#pragma once
// A picture of the Mandelbrot set, the 3D window's hidden key.

#include "plotter/scene/view_geometry.h"

namespace plotter {

// The Mandelbrot set over the whole page on screen, in the 16 standard colours.
void draw_mandelbrot(const PlotSettings& settings, const ViewGeometry& view);

}  // namespace plotter
