#pragma once
// The page drawn inside the terminal itself.
#include <memory>
#include <string>

#include "platform/display/display.h"

namespace platform {

std::unique_ptr<Display> make_terminal_display(const std::string& title);
bool terminal_display_available();  // the console is in a terminal

}  // namespace platform
