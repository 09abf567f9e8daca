#pragma once
// The user's terminal through ncursesw: the 80 x 25 screen at the top left (on a terminal
// of 20 to 24 lines, the band of it that holds the cursor), CP437 drawn as Unicode, the DOS
// colours on the terminal's, keys decoded from the terminal's bytes.
#include <memory>
#include <string>

#include "platform/console/byte_input.h"
#include "platform/console/front_end.h"
#include "platform/console/viewport.h"

namespace platform {

class TerminalFrontEnd : public FrontEnd {
 public:
  // nullptr when the terminal cannot be driven full-screen (it cannot place the cursor, or
  // neither its own description nor the built-in one starts).
  static std::unique_ptr<TerminalFrontEnd> open(const char* program_name);
  ~TerminalFrontEnd() override;

  void written(std::uint8_t ch, const PutEffect& effect) override;
  void left_row() override;
  void show(ScreenModel& model) override;
  KeyWait wait_keys(std::deque<std::uint8_t>& codes, int timeout_ms) override;
  bool discard_keys() override;

  void pause_text();
  void resume_text(ScreenModel& model);
  void write_raw(const char* bytes, std::size_t size);
  // A picture's bytes, which closing ends wherever they are cut off (a signal ends the
  // program); a stop (Ctrl-Z) waits for the end of the picture.
  void write_picture(const char* bytes, std::size_t size, const std::string& closing);
  // Mouse reports from the terminal, on or off; while off, reports that come are dropped.
  void report_pointer(bool on);
  bool take_pointer(PointerReport& report);
  void size(int& columns, int& rows, int& pixel_width, int& pixel_height) const;

 private:
  explicit TerminalFrontEnd(std::string program_name);
  bool fits() const;
  void handle_resize();
  void draw_notice();
  void draw_rows(ScreenModel& model);
  void drop_unwanted_reports();

  std::string program_name_;
  ByteInput input_;
  ScreenModel* last_model_ = nullptr;  // the model shown, redrawn after a resize
  bool bell_pending_ = false;
  bool paused_ = false;
  bool redraw_all_ = true;
  bool pointer_on_ = false;
  Viewport view_;  // the rows of the screen on the terminal
};

}  // namespace platform
