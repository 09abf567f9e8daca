#include "lineinput/history.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "engine/line_limits.h"

namespace lineinput {
namespace {

// Runs allocate until it succeeds, sacrificing the oldest entry after each failure;
// false when it fails with nothing left to sacrifice.
template <typename Allocate>
bool allocate_dropping_oldest(ExpressionHistory& history, Allocate allocate) {
  for (;;) {
    try {
      allocate();
      return true;
    } catch (const std::bad_alloc&) {
      if (history.entries.empty()) return false;
      history_drop_oldest(history);
    }
  }
}

void copy_text(const std::string& text, char* out) {
  const std::size_t length = std::min(text.size(), engine::LONGEST_LINE);
  std::memcpy(out, text.data(), length);
  out[length] = 0;
}

}  // namespace

std::int16_t history_create(ExpressionHistory& history) {
  try {
    history.entries = std::deque<std::string>();
  } catch (const std::bad_alloc&) {
    return 1;
  }
  history.cursor = 0;
  return 0;
}

// The text is copied first, so that making room in the list never loses it.
std::int16_t history_add(ExpressionHistory& history, const char* text) {
  std::string copy;
  if (!allocate_dropping_oldest(history, [&] { copy = text; })) return 1;
  if (!allocate_dropping_oldest(history, [&] { history.entries.push_back(std::move(copy)); })) return 1;
  history.cursor = history.entries.size();
  return 0;
}

void history_drop_oldest(ExpressionHistory& history) {
  const bool on_oldest = history.cursor == 0;
  history.entries.pop_front();
  // The entries after it move down one place; a cursor on it goes to the end, never
  // left on another entry.
  history.cursor = on_oldest ? history.entries.size() : history.cursor - 1;
}

void history_clear(ExpressionHistory& history) {
  history.entries.clear();
  history.cursor = 0;
}

std::int16_t history_back(ExpressionHistory& history, char* out) {
  if (history.cursor == 0) return 1;
  --history.cursor;
  copy_text(history.entries[history.cursor], out);
  return 0;
}

std::int16_t history_forward(ExpressionHistory& history, char* out) {
  if (history.cursor_at_end()) return 1;
  ++history.cursor;
  if (history.cursor_at_end())
    out[0] = 0;
  else
    copy_text(history.entries[history.cursor], out);
  return 0;
}

void history_destroy(ExpressionHistory& history) {
  history_clear(history);
  history.entries.shrink_to_fit();
}

std::int16_t history_record(ExpressionHistory& history, const char* line) {
  if (!history.entries.empty() && history.entries.back() == line) {
    history.cursor = history.entries.size();
    return 0;
  }
  return history_add(history, line);
}

}  // namespace lineinput
