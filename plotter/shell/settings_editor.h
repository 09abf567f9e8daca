#pragma once
// The settings review before every plot: each view setting offered for editing and
// corrected when out of range, the palette on request, and the screen resolution.

namespace plotter {

// Edits settings in place and derives the view's range quantities (view_derive).
void settings_editor();

}  // namespace plotter
