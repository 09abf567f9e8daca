// The scripted console of the tests: keys from a string, output kept as a transcript.
#include "tests/tools/console_testing.h"

#include <memory>

#include "platform/console/console_state.h"

namespace platform {

void console_open_scripted(std::string keys) {
  ConsoleState& s = console_state();
  auto front = std::make_unique<TranscriptFrontEnd>(-1, -1);
  // Taken before the move hands the front end over; the transcript functions below reach it
  // through this plain pointer, which owns nothing.
  TranscriptFrontEnd* scripted = front.get();
  start_front_end(s, std::move(front));
  s.scripted = scripted;
  // Replaces whatever was waiting. Copied by length, so a zero byte inside the string, as in
  // "\0H", is kept.
  s.keys.assign(keys.begin(), keys.end());
}

void console_add_keys(const std::string& keys) {
  ConsoleState& s = active_console();
  s.keys.insert(s.keys.end(), keys.begin(), keys.end());
}

std::string console_remaining_keys() {
  ConsoleState& s = active_console();
  // A copy: the keys stay waiting.
  return std::string(s.keys.begin(), s.keys.end());
}

std::string console_transcript() {
  ConsoleState& s = active_console();
  // Empty too when no scripted front end is set.
  return s.scripted ? s.scripted->transcript.text : std::string();
}

void console_clear_transcript() {
  ConsoleState& s = active_console();
  // The whole Transcript is replaced, not just its text, so no other state in it carries over.
  if (s.scripted) s.scripted->transcript = Transcript{};
}

void console_set_clock_for_test(std::function<ClockReading()> clock) { console_state().clock = std::move(clock); }

}  // namespace platform
