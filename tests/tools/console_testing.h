#pragma once
// A console for tests: keys come from a string, output goes only to the model and to a
// transcript that the test reads back.
#include <functional>
#include <string>

#include "platform/console/console.h"

namespace platform {

// Starts a fresh console (blank screen, light grey on black, cursor home, empty
// transcript). keys are DOS codes as a program reads them: "\0H" is Up, "\r" Enter,
// "\b" Backspace. Number answers read by console_read_line come from the same keys.
// Once the keys run out, a key read throws InputEnded. Discarding waiting keys does
// nothing, so a script can type ahead.
void console_open_scripted(std::string keys);
// More keys after those still waiting.
void console_add_keys(const std::string& keys);
// Keys not read yet.
std::string console_remaining_keys();

// Everything written since the console was opened or the transcript was cleared, as
// UTF-8: a line break wherever the output moved to a new row, the bell as "\a".
std::string console_transcript();
void console_clear_transcript();

// Replaces the time of day; an empty function gives the real clock back.
void console_set_clock_for_test(std::function<ClockReading()> clock);

}  // namespace platform
