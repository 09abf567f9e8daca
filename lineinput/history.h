#pragma once
// The expressions entered during a run, oldest first, with a browsing position for the Up
// and Down keys. No capacity: entries go only by history_clear or, oldest first, when
// memory runs out while adding.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace lineinput {

struct ExpressionHistory {
  std::deque<std::string> entries;  // oldest first
  // Browsing position: an entry's index, or entries.size() for the end, behind the newest,
  // where browsing starts and forward ends with the empty text.
  std::size_t cursor = 0;

  bool cursor_at_end() const { return cursor == entries.size(); }
};

// Results: 0 success, 1 failure.
std::int16_t history_create(ExpressionHistory& history);
// Appends a copy of text as the newest entry; the cursor goes to the end. When memory runs
// out the oldest entries are dropped one by one; 1 only when it still fails with the list
// empty.
std::int16_t history_add(ExpressionHistory& history, const char* text);
void history_drop_oldest(ExpressionHistory& history);  // the list must not be empty
void history_clear(ExpressionHistory& history);
// Moves the cursor one entry older (newer) and copies its text into out; 1 and nothing
// moved when there is none. Forward onto the end copies the empty string.
std::int16_t history_back(ExpressionHistory& history, char* out);
std::int16_t history_forward(ExpressionHistory& history, char* out);
void history_destroy(ExpressionHistory& history);

// The rule both prompt loops apply to an entered line: a line equal to the newest entry is
// not added again (only the cursor goes to the end); any other goes through history_add,
// whose result this returns.
std::int16_t history_record(ExpressionHistory& history, const char* line);

}  // namespace lineinput
