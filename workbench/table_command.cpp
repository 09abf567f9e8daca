#include "workbench/table_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "cmdline/option_values.h"
#include "cmdline/standard_output.h"
#include "engine/compiled_tree.h"
#include "engine/number_text.h"
#include "workbench/eval_command.h"
#include "workbench/timed_run.h"

namespace workbench {
namespace {

constexpr int EXIT_ROW_FAILED = 1;
// Large blocks: a row costs tens of nanoseconds, a read or a write a few microseconds.
constexpr std::size_t INPUT_BLOCK = std::size_t{1} << 20;
constexpr std::size_t OUTPUT_BLOCK = std::size_t{1} << 16;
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

// Standard output in large writes; stops taking values once a write has failed.
class ValueWriter {
 public:
  ValueWriter() : block_(OUTPUT_BLOCK) {}
  ~ValueWriter() { flush(); }
  void value(double value) {
    make_room();
    used_ = static_cast<std::size_t>(engine::write_shortest_text(block_.data() + used_, value) - block_.data());
    block_[used_++] = '\n';
  }
  void empty_line() {
    make_room();
    block_[used_++] = '\n';
  }
  bool failed() const { return cmdline::standard_output_failed(); }

 private:
  void make_room() {
    if (used_ + LONGEST_VALUE > block_.size()) flush();
  }
  void flush() {
    if (used_ != 0 && !failed()) cmdline::write_standard_output(block_.data(), used_);
    used_ = 0;
  }
  std::vector<char> block_;
  std::size_t used_ = 0;
};

class TableRun {
 public:
  explicit TableRun(const engine::CompiledTree& compiled) : compiled_(compiled) {}
  bool all_valued() const { return all_valued_; }
  bool stopped() const { return out_.failed(); }

  void line(const char* first, const char* last) {
    ++number_;
    double x = 0.0, y = 0.0;
    const Row row = read_row(first, last, x, y);
    if (row == Row::NoRow) return;
    const bool header = !seen_row_;
    seen_row_ = true;
    if (row == Row::Unreadable) {
      if (!header) fail(std::string("cannot read '") + std::string(first, last) + "' as x or x and y\n");
      return;
    }
    double result = 0.0;
    if (compiled_.evaluate(x, y, result) == 0 || std::isnan(result))
      fail(NO_VALUE_TEXT);
    else
      out_.value(result);
  }

 private:
  void fail(const std::string& reason) {
    out_.empty_line();
    all_valued_ = false;
    std::fprintf(stderr, "calcolith: line %ld: %s", number_, reason.c_str());
  }

  const engine::CompiledTree& compiled_;
  ValueWriter out_;
  long number_ = 0;
  bool seen_row_ = false;
  bool all_valued_ = true;
};

// Every line of standard input to run, the last one also without a line break.
void read_lines(TableRun& run) {
  std::vector<char> buffer(INPUT_BLOCK);
  std::size_t kept = 0;  // the start of a line that the next block ends
  for (;;) {
    if (kept == buffer.size()) buffer.resize(buffer.size() * 2);
    const std::size_t read = std::fread(buffer.data() + kept, 1, buffer.size() - kept, stdin);
    const char* at = buffer.data();
    const char* last = buffer.data() + kept + read;
    if (read == 0) {
      if (kept != 0) run.line(at, last);
      return;
    }
    while (const char* end = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(last - at)))) {
      run.line(at, end);
      at = end + 1;
    }
    if (run.stopped()) return;
    kept = static_cast<std::size_t>(last - at);
    std::memmove(buffer.data(), at, kept);
  }
}

}  // namespace

int run_table(const TableRequest& request) {
  prompt::PreparedExpression expression;
  if (!prepare_for_script(request.expression, "", expression)) return EXIT_ROW_FAILED;
  bool all_valued = false;
  {
    const std::unique_ptr<engine::CompiledTree> compiled = engine::compile_tree(expression.root.get());
    TableRun run(*compiled);
    read_lines(run);
    all_valued = run.all_valued();
  }
  release_prepared(expression);
  return all_valued ? 0 : EXIT_ROW_FAILED;
}

}  // namespace workbench
