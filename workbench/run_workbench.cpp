// The program entry: the history with its samples, the banner, then one pass after
// another, each the prompt's answer to a line and the expression pipeline for a line
// that was prepared.
#include "workbench/run_workbench.h"

#include "engine/line_limits.h"
#include "platform/console/console.h"
#include "prompt/answer_line.h"
#include "typeset/output_tree.h"
#include "workbench/banner.h"
#include "workbench/expression_pipeline.h"

namespace workbench {
namespace {

constexpr int EXIT_NO_HISTORY = 1;

// Stored in the history at start, oldest first; closed by an empty string.
constexpr const char* sample_expressions[] = {
    "sin(x^2+y^2/3-pi/sqrt((x^2+y^3/2)/32-x*y/48))^3*abs(x/3-2)/(2*(pi-e)*(x+y^2))^2",
    "cos(1/sqrt((x^2+y^2/3)/32-x*y/48))^2+(x^2/2+y+e)/(x+2/3*y+1)/pi",
    "sin(x^2+y^2)^2-3/4",
    "lnabs(x^2+y^2)*3/4",
    "",
};

bool store_samples(lineinput::ExpressionHistory& history) {
  for (const char* const* sample = sample_expressions; **sample; ++sample) {
    if (lineinput::history_add(history, *sample) != 0) return false;
  }
  return true;
}

}  // namespace

int run_workbench() {
  char line[engine::LINE_BUFFER_SIZE] = {};
  char initial_text[engine::LINE_BUFFER_SIZE] = {};

  lineinput::ExpressionHistory history;
  if (lineinput::history_create(history) != 0) return EXIT_NO_HISTORY;
  if (!store_samples(history)) return EXIT_NO_HISTORY;

  WorkbenchState state;
  show_banner();
  platform::console_print(PROMPT);
  while (workbench_step(PROMPT, line, initial_text, history, state) != 1) {
  }
  return 0;
}

std::int16_t workbench_step(const char* prompt, char* line, char* initial_text,
                            lineinput::ExpressionHistory& history, WorkbenchState& state) {
  prompt::PromptSession session{prompt, line, initial_text, history, state.options};
  prompt::PreparedExpression expression;
  switch (prompt::answer_line(session, expression)) {
    case prompt::Next::Edit:
      return 0;
    case prompt::Next::Screen:
      show_banner();
      platform::console_print(prompt);
      return 0;
    case prompt::Next::Quit:
      prompt::release_history(history, state.options.variant);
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
  return run_expression_pipeline(prompt, expression, line, history, state);
}

}  // namespace workbench
