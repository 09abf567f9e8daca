// The display that shows nothing: for tests and batch runs. Page dumps still work.
#include "platform/kit/display.h"

namespace platform {

namespace {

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

}  // namespace platform
