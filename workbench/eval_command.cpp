#include "workbench/eval_command.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/globals.h"
#include "engine/line_limits.h"
#include "engine/parse_node.h"
#include "engine/refusal_text.h"
#include "engine/variant.h"
#include "lineinput/line_editor.h"
#include "prompt/expression_stages.h"
#include "typeset/output_box_text.h"
#include "typeset/output_tree.h"
#include "workbench/timed_run.h"

namespace workbench {
namespace {

constexpr int EXIT_NO_VALUE = 1;

// The shortest text that reads back as the same double: 5, 0.1, 1e-09.
std::string shortest_text(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void print_typeset(typeset::OutputNode* tree) {
  typeset::OutputBox box;
  prompt::typeset_expression(tree, box);
  std::fputs(typeset::output_box_text(box).c_str(), stdout);
  typeset::free_output_box(box);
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
    if (times_ <= 1) return;
    const std::uint32_t timed = times_ - 1;
    std::fprintf(stderr, "Elapsed time: %.6f seconds for %u evaluations, %.1f ns per evaluation.\n", seconds,
                 timed, seconds * 1e9 / timed);
  }

 private:
  std::uint32_t times_;
  std::chrono::steady_clock::time_point start_;
};

int evaluate(const prompt::PreparedExpression& expression, const EvalRequest& request) {
  engine::current_x = request.x;
  engine::current_y = request.y;
  double result = 0.0;
  ScriptTiming timing(request.times);
  if (!validate_then_time(expression.root.get(), result, timing)) {
    std::fputs(NO_VALUE_TEXT, stderr);
    return EXIT_NO_VALUE;
  }
  std::printf("%s\n", shortest_text(result).c_str());
  return 0;
}

}  // namespace

int run_eval(const EvalRequest& request) {
  char line[engine::LINE_BUFFER_SIZE];
  if (!lineinput::typed_line(request.expression.c_str(), line)) {
    // The prompt would have stopped taking keys: a cut line is another expression.
    std::fprintf(stderr, "calcolith: the expression is longer than a line (%zu characters)\n",
                 static_cast<std::size_t>(engine::longest_input_line()));
    return EXIT_NO_VALUE;
  }
  if (line[0] == '\0') {
    engine::engine_error = engine::ERR_NO_INPUT;
    std::fputs(engine::refusal_text(line, nullptr).c_str(), stderr);
    return EXIT_NO_VALUE;
  }
  prompt::PreparedExpression expression;
  const prompt::Preparation preparation = prompt::prepare_expression(line, expression);
  if (preparation == prompt::Preparation::Refused) {
    std::fputs(engine::refusal_text(line, expression.fault).c_str(), stderr);
    return EXIT_NO_VALUE;
  }
  int status = EXIT_NO_VALUE;
  if (preparation == prompt::Preparation::NotComputable) {
    std::fputs(engine::refusal_text(line, nullptr).c_str(), stderr);
  } else {
    if (request.typeset) print_typeset(expression.tree.get());
    status = evaluate(expression, request);
  }
  typeset::free_output_tree(expression.tree);
  engine::free_parse_tree(expression.root);
  return status;
}

}  // namespace workbench
