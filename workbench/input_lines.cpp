#include "workbench/input_lines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/base/standard_input.h"

namespace workbench {
namespace {

constexpr char BYTE_ORDER_MARK[] = "\xef\xbb\xbf";  // UTF-8's, which spreadsheets write first
constexpr std::size_t MARK_SIZE = sizeof BYTE_ORDER_MARK - 1;
// A read of this much found a pipe well filled: the writer is ahead and refills it at once.
constexpr std::size_t PIPE_LOAD = std::size_t{1} << 14;
constexpr int STREAMING_PAUSE_MS = 10;  // at most, before the lines read are answered

}  // namespace

bool InputLines::take(InputBlock& block, bool wait) {
  // Room for a read of a whole block after less than a block, so that reads from a pipe
  // come whole, and for the break that ends a line cut short.
  if (block.bytes.size() < 2 * INPUT_BLOCK + 1) block.bytes.resize(2 * INPUT_BLOCK + 1);
  std::copy(rest_.begin(), rest_.end(), block.bytes.begin());
  Filling filling{block.bytes, rest_.size()};
  rest_.clear();
  for (;;) {
    if (ended_) {
      filling.whole = filling.used;  // the last line, with no line break after it
      break;
    }
    if (filling.whole > 0 && (filling.used >= INPUT_BLOCK || skipping_)) break;
    // The lines there are answered while the input pauses.
    if ((filling.whole > 0 || !wait) && !ready()) break;
    read_more(filling);
  }
  rest_.assign(block.bytes.begin() + static_cast<std::ptrdiff_t>(filling.whole),
               block.bytes.begin() + static_cast<std::ptrdiff_t>(filling.used));
  block.size = filling.whole;
  return filling.whole > 0;
}

// Streaming ends with a pause that was waited out.
bool InputLines::ready() {
  const bool ready = platform::standard_input_ready(streaming_ ? STREAMING_PAUSE_MS : 0);
  streaming_ = streaming_ && ready;
  return ready;
}

// The lines hold less than a block: whole lines, then at most a line's start.
void InputLines::read_more(Filling& filling) {
  const std::size_t had = filling.used, room = INPUT_BLOCK;
  const platform::InputRead read = platform::read_standard_input(filling.lines.data() + had, room);
  filling.used += read.count;
  streaming_ = streaming_ || read.count >= PIPE_LOAD;
  if (read.count == 0) {
    ended_ = true;
    error_ = read.error;
    return;
  }
  if (skipping_) drop_skipped(filling, had);
  if (!started_) skip_byte_order_mark(filling);
  const auto first = filling.lines.begin(), last = first + static_cast<std::ptrdiff_t>(filling.used);
  const auto after_break = std::find(std::make_reverse_iterator(last),
                                     std::make_reverse_iterator(first + static_cast<std::ptrdiff_t>(filling.whole)), '\n')
                               .base();
  filling.whole = static_cast<std::size_t>(after_break - first);
  if (filling.used - filling.whole > LONGEST_INPUT_LINE) {
    filling.used = filling.whole + LONGEST_INPUT_LINE + 1;
    filling.lines[filling.used++] = '\n';  // answered now: its end may be far off, or never come
    filling.whole = filling.used;
    skipping_ = true;
  }
}

// Drops bytes from..to of the lines.
void InputLines::Filling::drop(std::size_t from, std::size_t to) {
  std::copy(lines.begin() + static_cast<std::ptrdiff_t>(to), lines.begin() + static_cast<std::ptrdiff_t>(used),
            lines.begin() + static_cast<std::ptrdiff_t>(from));
  used -= to - from;
}

// The bytes from from on continue a line that is too long: dropped with its line break.
void InputLines::drop_skipped(Filling& filling, std::size_t from) {
  const auto start = filling.lines.begin() + static_cast<std::ptrdiff_t>(from);
  const auto line_break = std::find(start, filling.lines.begin() + static_cast<std::ptrdiff_t>(filling.used), '\n');
  const auto to = static_cast<std::size_t>(line_break - filling.lines.begin());
  skipping_ = to == filling.used;
  filling.drop(from, skipping_ ? to : to + 1);
}

// Decided once the input holds more than a mark's start.
void InputLines::skip_byte_order_mark(Filling& filling) {
  const std::size_t compared = std::min(filling.used, MARK_SIZE);
  if (!std::equal(filling.lines.begin(), filling.lines.begin() + static_cast<std::ptrdiff_t>(compared),
                  BYTE_ORDER_MARK)) {
    started_ = true;
    return;
  }
  if (compared < MARK_SIZE) return;
  filling.drop(0, MARK_SIZE);
  started_ = true;
}

bool report_read_error(const InputLines& input) {
  if (input.read_error() == 0) return false;
  std::fprintf(stderr, "calcolith: read error: %s\n", std::strerror(input.read_error()));
  return true;
}

}  // namespace workbench
