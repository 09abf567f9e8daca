#include "platform/screen/display_registry.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/base/word_list.h"

#include "platform/display/display_none.h"
#include "platform/terminal/display_terminal.h"
#include "platform/display/display_window.h"

namespace platform {

namespace {

// The order the automatic choice tries them: a window where there is a desktop, the
// terminal where there is one, and nothing at all last.
constexpr DisplayRow DISPLAYS[] = {
    {DisplayKind::Window, "window", make_window_display, window_server_named},
    {DisplayKind::Terminal, "terminal", make_terminal_display, terminal_display_available},
    {DisplayKind::None, "none", make_none_display, none_display_available},
};

}  // namespace

std::span<const DisplayRow> display_rows() { return DISPLAYS; }

const DisplayRow& display_row(DisplayKind kind) {
  return *std::find_if(std::begin(DISPLAYS), std::end(DISPLAYS), [&](const DisplayRow& row) { return row.kind == kind; });
}

bool display_requested(const DisplayRow*& requested) {
  const char* name = std::getenv(DISPLAY_VARIABLE);
  requested = nullptr;
  if (name == nullptr || *name == '\0') return true;
  for (const DisplayRow& row : DISPLAYS)
    if (std::string(name) == row.name) requested = &row;
  return requested != nullptr;
}

std::string display_names() {
  std::vector<std::string> names;
  for (const DisplayRow& row : DISPLAYS) names.emplace_back(row.name);
  return word_list(names);
}

}  // namespace platform
