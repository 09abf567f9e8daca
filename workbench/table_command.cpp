#include "workbench/table_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cmdline/option_values.h"
#include "cmdline/standard_output.h"
#include "engine/compiled_tree.h"
#include "engine/number_text.h"
#include "platform/base/shared_pool.h"
#include "workbench/derived_script.h"
#include "workbench/timed_run.h"

namespace workbench {
namespace {

constexpr int EXIT_ROW_FAILED = 1;
// Blocks of some thousands of lines: a row costs tens of nanoseconds, a read, a write or a
// hand-out to the threads a few microseconds.
constexpr std::size_t INPUT_BLOCK = std::size_t{1} << 18;
constexpr int BLOCKS_PER_THREAD = 2;  // in flight at once, so that a slow block holds up few threads
constexpr std::size_t LONGEST_VALUE = engine::SHORTEST_TEXT_ROOM + 1;  // the line break included

enum class Row { Point, NoRow, Unreadable };

const char* skip_blanks(const char* at, const char* last) {
  while (at < last && (*at == ' ' || *at == '\t')) ++at;
  return at;
}

// The y after x's end, or after a comma there; nullptr when there is none to read.
const char* scan_y(const char* at, const char* last, double& y) {
  const char* next = skip_blanks(at, last);
  if (next < last && *next == ',') return cmdline::scan_real(skip_blanks(next + 1, last), last, y);
  if (next == at) return nullptr;  // "1x": no separator
  return cmdline::scan_real(next, last, y);
}

Row read_row(const char* first, const char* last, double& x, double& y) {
  if (last > first && last[-1] == '\r') --last;
  const char* at = skip_blanks(first, last);
  if (at == last || *at == '#') return Row::NoRow;
  at = cmdline::scan_real(at, last, x);
  if (at == nullptr) return Row::Unreadable;
  y = 0.0;
  if (skip_blanks(at, last) != last) at = scan_y(at, last, y);
  return at != nullptr && skip_blanks(at, last) == last ? Row::Point : Row::Unreadable;
}

struct Failure {
  long line;  // within its block, from 1
  std::string reason;
};

// Whole lines of input and what they give, worked out apart from the lines before them, so
// that blocks can be worked on side by side: every row that cannot be read fails, the first
// one too, which is a header only at the start of the input.
struct Block {
  std::vector<char> lines;
  std::vector<char> out;  // the lines of standard output, out_used bytes of it
  std::size_t out_used = 0;
  std::vector<Failure> failures;
  long count = 0;  // lines
  bool has_row = false;
  bool first_unreadable = false;  // its empty line and failure come first
};

void put_line(Block& block, const double* value) {
  if (block.out_used + LONGEST_VALUE > block.out.size()) block.out.resize(2 * block.out.size() + LONGEST_VALUE);
  char* at = block.out.data() + block.out_used;
  if (value != nullptr) at = engine::write_shortest_text(at, *value);
  *at++ = '\n';
  block.out_used = static_cast<std::size_t>(at - block.out.data());
}

void fail(Block& block, std::string reason) {
  put_line(block, nullptr);
  block.failures.push_back({block.count, std::move(reason)});
}

void work_line(const CompiledStages& compiled, Block& block, const char* first, const char* last) {
  ++block.count;
  double x = 0.0, y = 0.0;
  const Row row = read_row(first, last, x, y);
  if (row == Row::NoRow) return;
  block.first_unreadable = block.first_unreadable || (!block.has_row && row == Row::Unreadable);
  block.has_row = true;
  if (row == Row::Unreadable)
    return fail(block, std::string("cannot read '") + std::string(first, last) + "' as x or x and y\n");
  double result = 0.0;
  if (compiled.evaluate(x, y, result) == 0 || std::isnan(result)) return fail(block, NO_VALUE_TEXT);
  put_line(block, &result);
}

void work_block(const CompiledStages& compiled, Block& block) {
  block.out_used = 0;
  block.failures.clear();
  block.count = 0;
  block.has_row = block.first_unreadable = false;
  const char* at = block.lines.data();
  const char* last = at + block.lines.size();
  while (at < last) {
    const char* end = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(last - at)));
    if (end == nullptr) end = last;
    work_line(compiled, block, at, end);
    at = end + 1;
  }
}

// Standard input cut into blocks of whole lines, the last one also without a line break.
class LineReader {
 public:
  // false once the input has ended.
  bool fill(std::vector<char>& lines) {
    lines.assign(rest_.begin(), rest_.end());
    rest_.clear();
    for (;;) {
      const std::size_t had = lines.size();
      lines.resize(had + INPUT_BLOCK);
      const std::size_t read = std::fread(lines.data() + had, 1, INPUT_BLOCK, stdin);
      lines.resize(had + read);
      ended_ = ended_ || read < INPUT_BLOCK;
      if (read == 0) return !lines.empty();
      const auto after_break = std::find(lines.rbegin(), lines.rend() - static_cast<std::ptrdiff_t>(had), '\n').base();
      if (after_break != lines.begin() + static_cast<std::ptrdiff_t>(had)) {
        rest_.assign(after_break, lines.end());
        lines.erase(after_break, lines.end());
        return true;
      }
    }
  }

  // Whether everything has been handed out.
  bool ended() const { return ended_ && rest_.empty(); }

 private:
  std::vector<char> rest_;  // the start of a line that the next block ends
  bool ended_ = false;      // whether a read came short: the end of the input, or an error
};

// The blocks' lines of output and messages, in the order of the input.
class TableRun {
 public:
  bool all_valued() const { return all_valued_; }
  bool stopped() const { return cmdline::standard_output_failed(); }

  void emit(const Block& block) {
    const std::size_t header = !seen_row_ && block.first_unreadable ? 1 : 0;
    seen_row_ = seen_row_ || block.has_row;
    for (std::size_t n = header; n < block.failures.size(); ++n)
      std::fprintf(stderr, "calcolith: line %ld: %s", number_ + block.failures[n].line,
                   block.failures[n].reason.c_str());
    all_valued_ = all_valued_ && block.failures.size() == header;
    if (block.out_used > header && !stopped())
      cmdline::write_standard_output(block.out.data() + header, block.out_used - header);
    number_ += block.count;
  }

 private:
  long number_ = 0;  // lines before the next block
  bool seen_row_ = false;
  bool all_valued_ = true;
};

// Blocks side by side on the shared threads. The threads start only once the input is more than one block: a few rows are done
// before they would have started.
bool run_lines(const CompiledStages& compiled) {
  std::vector<Block> blocks(1);
  LineReader reader;
  TableRun run;
  const auto work = [&](int n) { work_block(compiled, blocks[static_cast<std::size_t>(n)]); };
  for (;;) {
    std::size_t count = 0;
    while (count < blocks.size() && reader.fill(blocks[count].lines)) ++count;
    if (count > 1)
      platform::shared_pool().run(static_cast<int>(count), work);
    else if (count == 1)
      work(0);
    for (std::size_t n = 0; n < count; ++n) run.emit(blocks[n]);
    if (count < blocks.size() || reader.ended() || run.stopped()) break;
    if (blocks.size() == 1)
      blocks.resize(static_cast<std::size_t>(platform::shared_pool().threads() * BLOCKS_PER_THREAD));
  }
  return run.all_valued();
}

}  // namespace

int run_table(const TableRequest& request) {
  DerivedLine line;
  if (!prepare_derived(request.expression, "", request.smart_decimal, request.derive, line)) return EXIT_ROW_FAILED;
  bool all_valued = false;
  {
    const CompiledStages compiled(line);
    all_valued = run_lines(compiled);
  }
  release_derived(line);
  return all_valued ? 0 : EXIT_ROW_FAILED;
}

}  // namespace workbench
