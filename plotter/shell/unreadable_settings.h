#pragma once
// The notice at start when Settings.DAT exists but cannot be read: the run goes on with the
// defaults, and a save will not replace the file (what it holds would be lost).
#include <string>

namespace plotter {

// The file named with the system's reason, until a key is pressed.
void show_unreadable_settings(const std::string& reason);

}  // namespace plotter
