#pragma once
// The one console behind every console function: the screen model, the active front end,
// the keys that arrived and not read yet, and what is attached to it. Shared by the files
// of the console core (the programs' functions, the graphics guest's, the tests').
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/console_guest.h"
#include "platform/console/front_end.h"
#include "platform/console/screen_model.h"
#include "platform/console/terminal_front_end.h"
#include "platform/console/transcript_front_end.h"

namespace platform {

struct ConsoleState {
  ScreenModel model;
  std::unique_ptr<FrontEnd> front;
  TranscriptFrontEnd* scripted = nullptr;  // the test front end, when active
  TerminalFrontEnd* terminal = nullptr;    // the terminal front end, when active
  std::deque<std::uint8_t> keys;           // key codes that arrived and were not read yet
  ConsoleGuest* guest = nullptr;
  bool editing_line = false;               // between console_begin_edited_line and its end
  bool wiping = false;                     // between console_begin_wipe and its end
  std::function<ClockReading()> clock;
  bool exit_hook_set = false;
  std::vector<std::string> reports;  // for standard error, after the full screen
};

ConsoleState& console_state();
// The console once it is opened; throws std::logic_error before.
ConsoleState& active_console();

// Closes the front end in use, if any, and starts this one on a reset screen.
void start_front_end(ConsoleState& s, std::unique_ptr<FrontEnd> front);
// Shows the last screen, gives the terminal back and writes the held reports.
void close_front_end(ConsoleState& s);
// Appends the guest's keys; false when there is no guest with keys of its own.
bool poll_guest(ConsoleState& s);

}  // namespace platform
