#pragma once
// The framed banner that heads the screen after every finished expression.

namespace workbench {

// Clears the console and draws the framed banner.
void show_banner();

}  // namespace workbench
