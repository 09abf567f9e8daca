#include "workbench/expression_pipeline.h"

#include <memory>
#include <optional>

#include "engine/parse_node.h"
#include "platform/console/console.h"
#include "platform/console/console_guest.h"
#include "prompt/key_wait.h"
#include "typeset/output_box.h"
#include "typeset/output_tree.h"
#include "workbench/banner.h"
#include "workbench/formula_stage.h"
#include "workbench/number_questions.h"
#include "workbench/progress_figure.h"
#include "workbench/timed_run.h"

namespace workbench {
namespace {

using engine::ParseNode;
using typeset::OutputBox;
using typeset::OutputNode;

// "\nPress a key to continue." and one key, not echoed.
void wait_for_key() {
  platform::console_print("\nPress a key to continue.");
  prompt::read_one_key();
}

void typeset_formula(std::unique_ptr<OutputNode>& tree, OutputBox& box) {
  prompt::typeset_expression(tree.get(), box, engine::Variant::Workbench);
  platform::console_print("Output Tree completed. ");
  platform::console_print("Output Box completed.\n");
  typeset::strip_parentheses(tree);
}

// The count asked once the point has a value; the console's clock around the run and,
// in a terminal, the progress figure between its chunks.
class ConsoleTiming : public RunTiming {
 public:
  std::uint32_t count() override {
    const std::uint32_t count = ask_for_count();
    platform::console_show();  // the typed count and its Enter stand before the run starts
    return count;
  }
  void start() override {
    if (platform::console_is_terminal()) progress_.emplace();
    start_ = platform::console_time_of_day();
  }
  void between_chunks(std::uint32_t done, std::uint32_t count) override {
    if (progress_) progress_->between_chunks(done, count);
  }
  void stop(double result) override {
    const platform::ClockReading end = platform::console_time_of_day();
    if (progress_) progress_->erase();
    platform::console_printf("Result: %lf.\n", result);
    print_elapsed_time(start_, end);
  }

 private:
  std::optional<ProgressFigure> progress_;
  platform::ClockReading start_{};
};

void evaluate(const ParseNode* root, const char* typed_line, WorkbenchState& state) {
  ask_for_variables(typed_line, state.x, state.y);
  double result = 0.0;
  ConsoleTiming timing;
  if (!validate_then_time(root, state.x, state.y, result, timing)) platform::console_print(NO_VALUE_TEXT);
  wait_for_key();
}

// From the folded tree to the end of the formula stage; 1 when the program must end.
std::int16_t present(const ParseNode* root, std::unique_ptr<OutputNode>& tree, const char* typed_line,
                     char* line, lineinput::ExpressionHistory& history, WorkbenchState& state) {
  OutputBox box;
  typeset_formula(tree, box);
  evaluate(root, typed_line, state);
  if (formula_stage(box, tree.get(), line, history) == 1) return 1;
  show_banner();
  typeset::free_output_box(box);
  platform::console_print("Deleting Output Box... done.\n");
  return 0;
}

}  // namespace

std::int16_t run_expression_pipeline(const char* prompt, prompt::PreparedExpression& expression, char* line,
                                     lineinput::ExpressionHistory& history, WorkbenchState& state) {
  if (present(expression.root.get(), expression.tree, expression.typed_line.c_str(), line, history, state) == 1)
    return 1;
  free_expression(prompt, expression);
  return 0;
}

void free_expression(const char* prompt, prompt::PreparedExpression& expression) {
  typeset::free_output_tree(expression.tree);
  platform::console_print("Deleting Output Tree... done. ");
  engine::free_parse_tree(expression.root);
  platform::console_print("Deleting Parser Tree... done.\n");
  platform::console_print(prompt);
}

}  // namespace workbench
