#pragma once
// The settings review before every plot: each view setting offered for editing and
// corrected when out of range, the palette on request, and the screen resolution.

namespace plotter {

// Edits settings in place and derives the view's range quantities (view_derive).
void settings_editor();

// The view settings as the editor leaves them when Enter is pressed at every question
// (the value as offered, then corrected), view_derive included;
// the palette and the resolution are left as they are. Nothing is printed.
void settings_accept_offered();

}  // namespace plotter
