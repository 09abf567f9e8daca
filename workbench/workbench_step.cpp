// One pass of the console loop: the prompt's answer to a line, and the expression pipeline
// for a line that was prepared.
#include "platform/console/console.h"
#include "prompt/answer_line.h"
#include "typeset/output_tree.h"
#include "workbench/expression_pipeline.h"
#include "workbench/workbench.h"

namespace workbench {

std::int16_t workbench_step(const char* prompt, char* line, char* initial_text,
                            lineinput::ExpressionHistory& history) {
  prompt::PromptSession session{prompt, line, initial_text, history};
  prompt::PreparedExpression expression;
  switch (prompt::answer_line(session, expression)) {
    case prompt::Next::Edit:
      return 0;
    case prompt::Next::Screen:
      show_banner();
      platform::console_print(prompt);
      return 0;
    case prompt::Next::Quit:
      prompt::release_history(history);
      return 1;
    case prompt::Next::NotRecorded:
      return 1;
    case prompt::Next::NotComputable:
      show_banner();
      free_expression(prompt, expression);
      return 0;
    case prompt::Next::Prepared:
      break;
  }
  return run_expression_pipeline(prompt, expression, line, history);
}

}  // namespace workbench
