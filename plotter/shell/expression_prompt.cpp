/*
 * Repeats the prompt until answer_line yields a prepared function, whose trees move into run, or
 * an outcome that ends the session.
 */
#include "plotter/shell/expression_prompt.h"

#include <utility>

#include "platform/console/console.h"
#include "plotter/shell/plotter_banner.h"
#include "prompt/answer_line.h"

namespace plotter {

void keep_function(PlotterRun& run, prompt::PreparedExpression& expression) {
  run.parser_tree = std::move(expression.root);
  run.output_tree = std::move(expression.tree);
  // Typeset from run's tree: the move above has emptied expression.tree.
  prompt::typeset_expression(run.output_tree.get(), run.output_box, run.options.variant);
}

std::int16_t expression_prompt(PlotterRun& run) {
  prompt::PromptSession session{PLOTTER_PROMPT, run.line, run.initial_text, run.history, run.options};
  for (;;) {
    show_plotter_banner();
    platform::console_print(PLOTTER_PROMPT);
    prompt::PreparedExpression expression;
    // Starting at Edit makes the loop ask at least once; a further Edit asks again without
    // redrawing the banner.
    prompt::Next next = prompt::Next::Edit;
    while (next == prompt::Next::Edit) next = prompt::answer_line(session, expression);
    if (next == prompt::Next::Prepared) {
      keep_function(run, expression);
      // Stays 1 through later prompts, so quitting after one accepted function still offers the
      // save.
      run.saveOnExit = 1;
      return 0;
    }
    if (next == prompt::Next::Quit || next == prompt::Next::NotRecorded) return 1;
    // A refused line or a message: the screen anew; an uncomputable function goes with
    // expression.
  }
}

}  // namespace plotter
