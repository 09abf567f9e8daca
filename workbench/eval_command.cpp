#include "workbench/eval_command.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "cmdline/quoted_text.h"
#include "cmdline/standard_output.h"
#include "engine/line_limits.h"
#include "engine/number_text.h"
#include "engine/parse_node.h"
#include "engine/script_line.h"
#include "engine/variant.h"
#include "typeset/back_builder.h"
#include "typeset/output_box_text.h"
#include "typeset/output_tree.h"
#include "workbench/derived_script.h"
#include "workbench/input_lines.h"
#include "workbench/timed_run.h"

namespace workbench {
namespace {

constexpr int EXIT_NO_VALUE = 1;
constexpr const char* STANDARD_INPUT = "-";

void print_typeset(typeset::OutputNode* tree) {
  typeset::OutputBox box;
  prompt::typeset_expression(tree, box, engine::Variant::Workbench);
  std::fputs(typeset::output_box_text(box).c_str(), stdout);
  typeset::free_output_box(box);
}

// The layout's parentheses go first: the Back Builder writes its own.
void print_text(std::unique_ptr<typeset::OutputNode>& tree) {
  typeset::strip_parentheses(tree);
  std::string text;
  typeset::build_back(tree.get(), text);
  std::printf("%s\n", text.c_str());
}

// The requested count; the steady clock around the run, reported on standard error when
// there was one (a count above 1).
class ScriptTiming : public RunTiming {
 public:
  explicit ScriptTiming(std::uint32_t times) : times_(times) {}
  std::uint32_t count() override { return times_; }
  void start() override { start_ = std::chrono::steady_clock::now(); }
  void between_chunks(std::uint32_t, std::uint32_t) override {}
  void stop(double) override {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Returning for 0 and 1 keeps the subtraction below from wrapping and the divisor from being
    // zero.
    if (times_ <= 1) return;
    // One of the N evaluations is left out of the figure: --times 1000 reports 999 and divides the
    // seconds by 999.
    const std::uint32_t timed = times_ - 1;
    std::fprintf(stderr, "Elapsed time: %.6f seconds for %u evaluations, %.1f ns per evaluation.\n", seconds,
                 timed, seconds * 1e9 / timed);
  }

 private:
  std::uint32_t times_;
  std::chrono::steady_clock::time_point start_;
};

void report(const std::string& lead, const std::string& reason) {
  std::fprintf(stderr, "%s%s", lead.c_str(), reason.c_str());
}

// The program's name before a message of its own where no line number leads it.
std::string own_lead(const std::string& lead) { return lead.empty() ? "calcolith: " : lead; }

bool report_too_long(const std::string& lead) {
  std::fprintf(stderr, "%sthe expression is longer than a line (%zu characters)\n", own_lead(lead).c_str(),
               static_cast<std::size_t>(engine::longest_input_line(engine::Variant::Workbench)));
  return false;
}

// NaN is what the library gives where the rules of the evaluation let a point through
// (x^0.5 at -1): for a script it is no value all the same.
bool evaluate(DerivedLine& line, const EvalRequest& request, const std::string& lead) {
  double result = 0.0;
  ScriptTiming timing(request.times);
  const bool defined = line.stages.size() == 1 || CompiledStages(line).evaluate(request.x, request.y, result);
  if (!defined || !validate_then_time(line.shown().root.get(), request.x, request.y, result, timing) ||
      std::isnan(result)) {
    report(lead, NO_VALUE_TEXT);
    return false;
  }
  char text[engine::SHORTEST_TEXT_ROOM + 1];
  char* end = engine::write_shortest_text(text, result);
  *end++ = '\n';
  cmdline::put_standard_output(std::string_view(text, static_cast<std::size_t>(end - text)));
  return true;
}

bool evaluate_line(const std::string& text, const EvalRequest& request, const std::string& lead) {
  DerivedLine line;
  if (!prepare_derived(text, lead, request.smart_decimal, request.derive, line)) return false;
  if (request.typeset) print_typeset(line.shown().tree.get());
  if (request.text) print_text(line.shown().tree);
  const bool valued = request.text || evaluate(line, request, lead);
  release_derived(line);
  return valued;
}

// The lines that have come; a wait for more only once the values so far are written out.
bool take_lines(InputLines& input, InputBlock& lines) {
  if (input.take(lines, false)) return true;
  return !input.ended() && cmdline::flush_standard_output() && input.take(lines, true);
}

// One expression a line; blank lines are skipped, a line that fails is named by its number.
// A value that cannot be written ends the reading: nobody reads the rest.
bool evaluate_input_lines(const EvalRequest& request) {
  bool all_valued = true;
  InputLines input;
  InputBlock lines;
  long number = 0;
  while (take_lines(input, lines)) {
    const char* last = lines.end();
    for (const char* at = lines.begin(); at < last; ++at) {
      const char* end = std::find(at, last, '\n');
      std::string text(at, end);
      at = end;
      const std::string lead = "calcolith: line " + std::to_string(++number) + ": ";
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (text.find_first_not_of(" \t") == std::string::npos) continue;
      all_valued &= text.size() > LONGEST_INPUT_LINE ? report_too_long(lead) : evaluate_line(text, request, lead);
      if (cmdline::standard_output_failed()) return false;
    }
  }
  return !report_read_error(input) && all_valued;
}

}  // namespace

bool prepare_for_script(const std::string& text, const std::string& lead, bool smart_decimal,
                        prompt::PreparedExpression& expression) {
  char line[engine::LINE_BUFFER_SIZE];
  std::string refusal;
  const engine::ParseOptions options{smart_decimal, engine::Variant::Workbench};
  switch (prompt::prepare_script_line(text, options, line, expression, refusal)) {
    case prompt::ScriptLine::Ready: return true;
    case prompt::ScriptLine::TooLong: return report_too_long(lead);
    case prompt::ScriptLine::ForeignByte:
      std::fprintf(stderr, "%s%s %s\n", own_lead(lead).c_str(), cmdline::quoted_text(text).c_str(),
                   engine::FOREIGN_BYTE_TEXT);
      return false;
    case prompt::ScriptLine::Refused: report(lead, refusal); return false;
  }
  return false;
}

int run_eval(const EvalRequest& request) {
  bool all_valued = true;
  // &= evaluates its right side even after a failure, so later expressions still print their
  // values. A second "-" finds standard input at its end and adds nothing.
  for (const std::string& expression : request.expressions)
    all_valued &= expression == STANDARD_INPUT ? evaluate_input_lines(request) : evaluate_line(expression, request, "");
  return all_valued ? 0 : EXIT_NO_VALUE;
}

}  // namespace workbench
