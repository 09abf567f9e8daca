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

bool InputLines::take(std::vector<char>& lines, bool wait) {
  lines.assign(rest_.begin(), rest_.end());  // lines keeps its room: no fresh pages for each block
  rest_.clear();
  std::size_t whole = 0;  // bytes of whole lines at the start of lines
  for (;;) {
    if (ended_) {
      whole = lines.size();  // the last line, with no line break after it
      break;
    }
    if (whole > 0 && (lines.size() >= INPUT_BLOCK || skipping_)) break;
    // The lines there are answered while the input pauses.
    if ((whole > 0 || !wait) && !ready()) break;
    read_more(lines, whole);
  }
  rest_.assign(lines.begin() + static_cast<std::ptrdiff_t>(whole), lines.end());
  lines.resize(whole);
  return whole > 0;
}

// Streaming ends with a pause that was waited out.
bool InputLines::ready() {
  const bool ready = platform::standard_input_ready(streaming_ ? STREAMING_PAUSE_MS : 0);
  streaming_ = streaming_ && ready;
  return ready;
}

// lines holds less than a block: whole lines, then at most a line's start.
void InputLines::read_more(std::vector<char>& lines, std::size_t& whole) {
  const std::size_t had = lines.size();
  lines.resize(INPUT_BLOCK);
  const platform::InputRead read = platform::read_standard_input(lines.data() + had, INPUT_BLOCK - had);
  lines.resize(had + read.count);
  streaming_ = streaming_ || read.count >= std::min(INPUT_BLOCK - had, PIPE_LOAD);
  if (read.count == 0) {
    ended_ = true;
    error_ = read.error;
    return;
  }
  if (skipping_) drop_skipped(lines, had);
  if (!started_) skip_byte_order_mark(lines);
  const auto after_break = std::find(lines.rbegin(), lines.rend() - static_cast<std::ptrdiff_t>(whole), '\n').base();
  whole = static_cast<std::size_t>(after_break - lines.begin());
  if (lines.size() - whole > LONGEST_INPUT_LINE) {
    lines.resize(whole + LONGEST_INPUT_LINE + 1);
    lines.push_back('\n');  // answered now: its end may be far off, or never come
    whole = lines.size();
    skipping_ = true;
  }
}

// The bytes from from on continue a line that is too long: dropped with its line break.
void InputLines::drop_skipped(std::vector<char>& lines, std::size_t from) {
  const auto start = lines.begin() + static_cast<std::ptrdiff_t>(from);
  auto line_break = std::find(start, lines.end(), '\n');
  skipping_ = line_break == lines.end();
  lines.erase(start, skipping_ ? line_break : line_break + 1);
}

// Decided once the input holds more than a mark's start.
void InputLines::skip_byte_order_mark(std::vector<char>& lines) {
  const std::size_t compared = std::min(lines.size(), MARK_SIZE);
  if (!std::equal(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(compared), BYTE_ORDER_MARK)) {
    started_ = true;
    return;
  }
  if (compared < MARK_SIZE) return;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(MARK_SIZE));
  started_ = true;
}

bool report_read_error(const InputLines& input) {
  if (input.read_error() == 0) return false;
  std::fprintf(stderr, "calcolith: read error: %s\n", std::strerror(input.read_error()));
  return true;
}

}  // namespace workbench
