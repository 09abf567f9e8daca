#pragma once
// Surflux from start to end: the logo, the history and settings, then prompt, settings
// review and 3D window in turn until "quit", and the save question on leaving.

namespace plotter {

// On the plotter variant, with smart_decimal off, as main chooses them. The exit status: 0 after "quit"; 1 when the history cannot be created or the graphics
// mode of the 3D window cannot be set. Works in the current folder (Settings.DAT,
// LOGO.BMP, shot.BMP) on an open console. A key read past the end of the input throws
// platform::InputEnded.
int run_surflux();

}  // namespace plotter
