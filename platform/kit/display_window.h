#pragma once
// The page in an SDL2 window titled with the program's name.
#include <memory>
#include <string>

#include "platform/kit/display.h"

namespace platform {

std::unique_ptr<Display> make_window_display(const std::string& title);

}  // namespace platform
