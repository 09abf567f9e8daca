/*
 * Works out which displays may show the kit's pages. GFX_DISPLAY can name one outright; without
 * it, a list of candidates is built from what the environment offers, in order of preference, and
 * the none display closes that list so that it is never empty.
 */
#include "platform/kit/display.h"

#include <cstdlib>
#include <cstring>

#include "platform/console/console_guest.h"

namespace platform {

namespace {

// The display that shows nothing: for tests and batch runs. Page dumps still work.
class NoneDisplay final : public Display {
 public:
  DisplayKind kind() const override { return DisplayKind::None; }
  std::int16_t start(const Kit&, std::string&) override { return MODE_OK; }
  void present(const Kit&, const PageChanges&) override {}
  void key_wait_begins() override {}
  void stop() override {}
  bool poll_keys(const Kit&, std::uint8_t*, std::size_t&, std::size_t) override { return false; }
};

}  // namespace

std::unique_ptr<Display> make_none_display() { return std::make_unique<NoneDisplay>(); }

// An unset or empty GFX_DISPLAY returns true with kind untouched, so the caller must look at named
// before using kind. An unknown name returns false.
bool display_requested(DisplayKind& kind, bool& named) {
  const char* name = std::getenv("GFX_DISPLAY");
  named = name != nullptr && *name != '\0';
  if (!named) return true;
  if (std::strcmp(name, "window") == 0) kind = DisplayKind::Window;
  else if (std::strcmp(name, "terminal") == 0) kind = DisplayKind::Terminal;
  else if (std::strcmp(name, "none") == 0) kind = DisplayKind::None;
  else return false;
  return true;
}

bool window_server_named() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

// With no window server but a terminal, the array gets Terminal, None and the count is 2.
int automatic_displays(DisplayKind kinds[3]) {
  int count = 0;
  if (window_server_named()) kinds[count++] = DisplayKind::Window;
  if (console_is_terminal()) kinds[count++] = DisplayKind::Terminal;
  kinds[count++] = DisplayKind::None;
  return count;
}

}  // namespace platform
