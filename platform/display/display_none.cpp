/*
 * Provides a display that accepts each mode set and ignores pages and clicks, keeping no state
 * between calls.
 */
#include "platform/display/display_none.h"

namespace platform {

namespace {

class NoneDisplay final : public Display {
 public:
  std::int16_t start(const Kit&, std::string&) override { return MODE_OK; }
  void present(const Kit&, const PageChanges&) override {}
  void key_wait_begins() override {}
  void stop() override {}
  // Leaves codes and count as they were, so keys already gathered there survive.
  bool poll_keys(const Kit&, std::uint8_t*, std::size_t&, std::size_t) override { return false; }
  void report_clicks() override {}
  bool click_position(int&, int&) const override { return false; }
};

}  // namespace

// The title goes unused; the caller owns the new object.
std::unique_ptr<Display> make_none_display(const std::string&) { return std::make_unique<NoneDisplay>(); }

bool none_display_available() { return true; }

}  // namespace platform
