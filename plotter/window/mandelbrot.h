#pragma once
// A picture of the Mandelbrot set, the 3D window's hidden key.

namespace plotter {

// The Mandelbrot set over the whole page on screen, in the 16 standard colours.
void draw_mandelbrot();

}  // namespace plotter
