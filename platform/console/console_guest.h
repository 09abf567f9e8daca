#pragma once
// How a graphics display shares the console: a window brings keys of its own and must
// be presented before every wait for a key; a picture drawn inside the terminal takes
// the terminal's screen until the text mode comes back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/console/key_decoder.h"

namespace platform {

class ConsoleGuest {
 public:
  virtual ~ConsoleGuest() = default;
  // Called before the console blocks for a key: show the page on screen.
  virtual void before_key_wait() = 0;
  // Called when a key is read that was already waiting (no wait, so no present).
  virtual void key_read_ahead() = 0;
  // Appends the DOS key codes that arrived from the guest (0 and a code for extended keys).
  // Non-blocking. Returns false when the guest has no keys of its own at all.
  virtual bool poll_keys(std::uint8_t* codes, std::size_t& count, std::size_t capacity) = 0;
};

// nullptr detaches. While a guest with keys is attached, key waits poll both inputs.
void console_attach_guest(ConsoleGuest* guest);

// Terminal sharing, for a display that draws pictures in the terminal.
bool console_is_terminal();                         // the terminal front end is active
void console_pause_text();                          // stop drawing the text screen
void console_resume_text();                         // redraw the text screen and go on
void console_write_terminal(const char* bytes, std::size_t size);  // raw bytes to the terminal
// A picture's string sequences, and the bytes that end them if the program must give the
// terminal back before they are all written.
void console_write_picture(const std::string& bytes, const std::string& closing);
void console_terminal_size(int& columns, int& rows, int& pixel_width, int& pixel_height);
// Mouse reports from the terminal while on (off again at every way out); the next one, false
// when none came. Nothing without a terminal.
void console_report_pointer(bool on);
bool console_take_pointer(PointerReport& report);

// One line for standard error: written at once, or, while the terminal's full screen is
// in use and standard error goes to the terminal too, once the terminal is given back.
void console_report(const std::string& line);

}  // namespace platform
