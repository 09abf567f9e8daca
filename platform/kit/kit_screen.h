#pragma once
// The kit together with the display that shows it: chooses the display at every mode
// set, presents the shown page, writes page dumps (GFX_DUMP_DIR), and shares the console
// as its guest while a graphics mode is set, so that every wait for a key presents first.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/console/console_guest.h"
#include "platform/kit/display.h"
#include "platform/kit/kit.h"

namespace platform {

class KitScreen final : public ConsoleGuest {
 public:
  KitScreen() = default;
  KitScreen(const KitScreen&) = delete;
  KitScreen& operator=(const KitScreen&) = delete;
  ~KitScreen() override;

  Kit& kit() { return kit_; }
  void set_program_name(const std::string& name) { program_name_ = name; }
  // Every later mode set uses the none display, whatever GFX_DISPLAY says.
  void use_no_display() { no_display_ = true; }

  // MODE_OK or a ModeSetError; a failed set leaves the kit in the text mode. The text
  // mode always succeeds: the display stops and the console has its keyboard back.
  std::int16_t set_mode(std::int16_t mode);
  void show_page(int page);
  void present();
  void wait_retrace();
  DisplayKind display_kind() const;

  void before_key_wait() override;
  bool poll_keys(std::uint8_t* codes, std::size_t& count, std::size_t capacity) override;

 private:
  std::int16_t start_display();
  std::int16_t try_display(DisplayKind kind);
  void enter_text_mode();
  bool picture_changed();
  void dump_page();

  Kit kit_;
  std::string program_name_ = "graphics";
  std::unique_ptr<Display> display_;
  bool displaying_ = false;
  bool no_display_ = false;
  bool guest_attached_ = false;
  std::string dump_dir_;
  int dump_count_ = 0;
  bool have_last_ = false;
  std::vector<std::uint8_t> last_pixels_;
  Palette last_palette_{};
  std::chrono::steady_clock::time_point last_retrace_{};
};

}  // namespace platform
