#pragma once
// The display that shows nothing: for tests and batch runs. Page dumps still work.
#include <memory>
#include <string>

#include "platform/display/display.h"

namespace platform {

std::unique_ptr<Display> make_none_display(const std::string& title);
bool none_display_available();  // always: mode sets succeed anywhere

}  // namespace platform
