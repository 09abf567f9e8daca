#pragma once
// Every display as one row, which the automatic choice, GFX_DISPLAY and the messages naming
// the displays all read.
#include <memory>
#include <span>
#include <string>

#include "platform/display/display.h"

namespace platform {

// The environment variable that names the display to use.
constexpr const char* DISPLAY_VARIABLE = "GFX_DISPLAY";

// One row per display: display_<name>.cpp makes it, and says whether it can be tried here.
// The functions are references, so that a row cannot leave one out.
struct DisplayRow {
  DisplayKind kind;
  const char* name;                                            // as GFX_DISPLAY names it
  std::unique_ptr<Display> (&make)(const std::string& title);  // title: the program's name
  bool (&available)();                                         // worth trying without being named
};

// Every display, in the order the automatic choice tries them; none, always available, last.
std::span<const DisplayRow> display_rows();
const DisplayRow& display_row(DisplayKind kind);

// GFX_DISPLAY: false when it is set to a name that is not a display; requested is nullptr
// when it is unset or empty (the choice is then automatic).
bool display_requested(const DisplayRow*& requested);
// The names GFX_DISPLAY takes, as a message lists them: "window, terminal or none".
std::string display_names();

}  // namespace platform
