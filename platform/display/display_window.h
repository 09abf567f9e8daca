#pragma once
// The page in an SDL2 window titled with the program's name.
#include <memory>
#include <string>

#include "platform/display/display.h"

namespace platform {

std::unique_ptr<Display> make_window_display(const std::string& title);
// A display server is named (DISPLAY, WAYLAND_DISPLAY); whether it answers shows at start.
bool window_server_named();

}  // namespace platform
