#include "lineinput/history.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/line_limits.h"

namespace lineinput {
namespace {

bool is_empty(const ExpressionHistory& history) { return history.first.get() == history.end; }

// Runs allocate until it succeeds, sacrificing the oldest entry after each failure;
// false when it fails with nothing left to sacrifice.
template <typename Allocate>
bool allocate_dropping_oldest(ExpressionHistory& history, Allocate allocate) {
  for (;;) {
    try {
      allocate();
      return true;
    } catch (const std::bad_alloc&) {
      if (is_empty(history)) return false;
      history_drop_oldest(history);
    }
  }
}

// The link that owns the end marker: the newest entry's next, or first when empty.
std::unique_ptr<HistoryEntry>& end_owner(ExpressionHistory& history) {
  return history.last ? history.last->next : history.first;
}

void copy_text(const HistoryEntry& entry, char* out) {
  const std::size_t length = std::min(entry.text.size(), engine::LONGEST_LINE);
  std::memcpy(out, entry.text.data(), length);
  out[length] = 0;
}

}  // namespace

// Each entry owns the rest of the list: releasing them one link at a time keeps the depth
// of destructor calls at one however many entries there are.
HistoryEntry::~HistoryEntry() {
  std::unique_ptr<HistoryEntry> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

std::int16_t history_create(ExpressionHistory& history) {
  try {
    history.first = std::make_unique<HistoryEntry>();
  } catch (const std::bad_alloc&) {
    return 1;
  }
  history.end = history.first.get();
  history.cursor = history.end;
  history.last = nullptr;
  return 0;
}

std::int16_t history_add(ExpressionHistory& history, const char* text) {
  std::unique_ptr<HistoryEntry> entry;
  if (!allocate_dropping_oldest(history, [&] { entry = std::make_unique<HistoryEntry>(); })) return 1;
  if (!allocate_dropping_oldest(history, [&] { entry->text = text; })) return 1;
  HistoryEntry* added = entry.get();
  std::unique_ptr<HistoryEntry>& owner = end_owner(history);
  entry->next = std::move(owner);
  entry->prev = history.last;
  owner = std::move(entry);
  history.end->prev = added;
  history.last = added;
  history.cursor = history.end;
  return 0;
}

void history_drop_oldest(ExpressionHistory& history) {
  std::unique_ptr<HistoryEntry> oldest = std::move(history.first);
  history.first = std::move(oldest->next);
  history.first->prev = nullptr;
  if (history.cursor == oldest.get()) history.cursor = history.end;  // never left dangling
  if (is_empty(history)) {
    history.last = nullptr;
    history.cursor = history.end;
  }
}

void history_clear(ExpressionHistory& history) {
  while (!is_empty(history)) history_drop_oldest(history);
  history.cursor = history.end;
}

std::int16_t history_back(ExpressionHistory& history, char* out) {
  HistoryEntry* older = history.cursor->prev;
  if (older == nullptr) return 1;
  history.cursor = older;
  copy_text(*older, out);
  return 0;
}

std::int16_t history_forward(ExpressionHistory& history, char* out) {
  HistoryEntry* newer = history.cursor->next.get();
  if (newer == nullptr) return 1;
  history.cursor = newer;
  copy_text(*newer, out);
  return 0;
}

void history_destroy(ExpressionHistory& history) {
  if (!history.end) return;
  history_clear(history);
  history.first.reset();
  history.end = nullptr;
  history.cursor = nullptr;
}

std::int16_t history_record(ExpressionHistory& history, const char* line) {
  if (history.last && history.last->text == line) {
    history.cursor = history.end;
    return 0;
  }
  return history_add(history, line);
}

}  // namespace lineinput
