#pragma once
// The expressions entered during a run, oldest first, with a browsing position for the Up
// and Down keys. A doubly linked list closed by an end marker that lives as long as the
// history; no capacity, no counter: entries go only by history_clear or, oldest first,
// when memory runs out while adding.
#include <cstdint>
#include <memory>
#include <string>

namespace lineinput {

struct HistoryEntry {
  std::string text;                    // the expression; empty on the end marker
  std::unique_ptr<HistoryEntry> next;  // next newer entry; the end marker after the newest; none on the marker
  HistoryEntry* prev = nullptr;        // next older entry; on the end marker the newest

  HistoryEntry() = default;
  HistoryEntry(const HistoryEntry&) = delete;
  HistoryEntry& operator=(const HistoryEntry&) = delete;
  ~HistoryEntry();  // iterative, so a history of any length ends without overflowing the stack
};

struct ExpressionHistory {
  std::unique_ptr<HistoryEntry> first;  // the oldest entry (owning the chain); the end marker when empty
  HistoryEntry* last = nullptr;         // the newest entry; none when empty
  HistoryEntry* cursor = nullptr;       // browsing position: an entry or the end marker
  HistoryEntry* end = nullptr;          // the end marker
};

// Results: 0 success, 1 failure.
std::int16_t history_create(ExpressionHistory& history);
// Appends a copy of text as the newest entry; the cursor goes to the end marker. When
// memory runs out the oldest entries are dropped one by one; 1 only when it still fails
// with the list empty.
std::int16_t history_add(ExpressionHistory& history, const char* text);
void history_drop_oldest(ExpressionHistory& history);  // the list must not be empty
void history_clear(ExpressionHistory& history);
// Moves the cursor one entry older (newer) and copies its text into out; 1 and nothing
// moved when there is none. Forward onto the end marker copies the empty string.
std::int16_t history_back(ExpressionHistory& history, char* out);
std::int16_t history_forward(ExpressionHistory& history, char* out);
void history_destroy(ExpressionHistory& history);

// The rule both prompt loops apply to an entered line: a line equal to the newest entry is
// not added again (only the cursor goes to the end marker); any other goes through
// history_add, whose result this returns.
std::int16_t history_record(ExpressionHistory& history, const char* line);

}  // namespace lineinput
