#pragma once
// The kit together with the display that shows it: chooses the display at every mode
// set, presents the shown page, writes page dumps (GFX_DUMP_DIR), and shares the console
// as its guest while a graphics mode is set, so that every wait for a key presents first.
// Why a display cannot start goes to standard error, once for each cause, and is kept for
// the program to show under its mode message.
#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/console/console_guest.h"
#include "platform/display/display.h"
#include "platform/screen/display_registry.h"
#include "platform/raster/kit.h"
#include "platform/raster/page_changes.h"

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
  // Clicks on the page as the key 0 KEY_CLICK until the next mode set, and where the last was.
  void report_clicks();
  bool click_position(int& x, int& y) const;
  // Why the last mode set found no display to start ("" after a set that succeeded), for
  // the program to show beside the mode message.
  const std::string& display_failure() const { return display_failure_; }

  void before_key_wait() override;
  void key_read_ahead() override;
  bool poll_keys(std::uint8_t* codes, std::size_t& count, std::size_t capacity) override;

 private:
  std::int16_t start_display();
  std::int16_t try_display(const DisplayRow& row);
  void enter_text_mode();
  void open_dump_folder();
  void dump_if_changed();
  void report(const std::string& cause);
  void fail_display(const std::string& cause);

  Kit kit_;
  std::string program_name_ = "graphics";
  std::unique_ptr<Display> display_;
  const DisplayRow* display_row_ = nullptr;  // the row display_ was made by
  bool displaying_ = false;
  bool no_display_ = false;
  bool guest_attached_ = false;
  PageTracker presented_;  // what the display shows
  PageTracker dumped_;     // what the last dump holds
  std::string dump_dir_;
  bool dump_dir_known_ = false;
  int dump_count_ = 0;
  std::set<std::string> reported_;
  std::string display_failure_;
  std::chrono::steady_clock::time_point last_retrace_{};
};

}  // namespace platform
