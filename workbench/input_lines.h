#pragma once
// Standard input as whole lines for the script modes (calcolith - and --table), taken as
// they come: lines are handed out once the input stops for a moment, so that typed lines
// and lines from a pipe that stays open are answered at once, and in blocks of some
// hundred kilobytes when it does not. After a large read the input is streaming: a pause
// of a few milliseconds is then waited out, so that a fast pipe fills blocks as a file does. A byte order mark before the first line is skipped.
// A line longer than LONGEST_INPUT_LINE is handed out at once as its first LONGEST_INPUT_LINE
// bytes and one more, and the rest of it dropped as it is read, so that input without line
// ends is not held.
#include <cstddef>
#include <vector>

namespace workbench {

constexpr std::size_t LONGEST_INPUT_LINE = 4096;
// Some thousands of lines: a row costs tens of nanoseconds, a read, a write or a hand-out
// to the threads a few microseconds.
constexpr std::size_t INPUT_BLOCK = std::size_t{1} << 18;

// Whole lines of input: the first size bytes of bytes, whose room is kept from take to take
// so that no read's room is cleared again.
struct InputBlock {
  std::vector<char> bytes;
  std::size_t size = 0;
  const char* begin() const { return bytes.data(); }
  const char* end() const { return bytes.data() + size; }
};

class InputLines {
 public:
  // Replaces the block's lines with whole lines of input, each with its line break but the
  // last line of the input, which may have none. Waits for input only when wait is true and
  // no whole line has come yet. False when none was given: the input ended (ended()) or,
  // without wait, no whole line has come yet.
  bool take(InputBlock& block, bool wait);

  // Whether every line has been taken and the input has ended or failed.
  bool ended() const { return ended_ && rest_.empty(); }
  // errno of the read that failed, 0 when the input simply ended.
  int read_error() const { return error_; }

 private:
  // The bytes a take fills: used of them, the first whole of them whole lines.
  struct Filling {
    std::vector<char>& lines;
    std::size_t used;
    std::size_t whole = 0;
    void drop(std::size_t from, std::size_t to);
  };
  void read_more(Filling& filling);
  void drop_skipped(Filling& filling, std::size_t from);
  void skip_byte_order_mark(Filling& filling);

  bool ready();

  std::vector<char> rest_;   // the start of a line that the next take ends
  bool streaming_ = false;   // since a large read, until a pause
  bool skipping_ = false;    // dropping the rest of a line longer than the longest
  bool started_ = false;     // whether the start of the input has been looked at
  bool ended_ = false;
  int error_ = 0;
};

// "calcolith: read error: Is a directory" on standard error when the input failed; true then.
bool report_read_error(const InputLines& input);

}  // namespace workbench
