#pragma once
// The help box above the prompt and the settings questions: a blue double-line frame over
// the top 13 rows with the program's versions and the 3D window's hot keys.

namespace plotter {

// Clears the screen and draws the box; the cursor ends below it, background black again.
void show_plotter_banner();

}  // namespace plotter
