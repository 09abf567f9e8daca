#include "plotter/shell/expression_prompt.h"

#include <strings.h>

#include <cstring>

#include "lineinput/line_editor.h"
#include "platform/console/console.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/shell/function_check.h"
#include "plotter/shell/plotter_banner.h"

namespace plotter {

namespace {

constexpr int BLACK = 0;
constexpr int BLUE = 1;
constexpr int LIGHT_GREY = 7;

enum class Next { Edit, Restart, Accepted, Quit };

bool is(const char* line, const char* command) { return strcasecmp(line, command) == 0; }

// " Not expected: " and the line, the run from the fault to the next operator highlighted.
void show_fault_line(const char* line, const char* fault) {
  platform::console_print(" Not expected: ");
  const char* c = line;
  for (; c != fault; ++c) platform::console_putch(static_cast<std::uint8_t>(*c));
  platform::console_set_background(LIGHT_GREY);
  platform::console_set_text_color(BLUE);
  for (const char* end = engine::fault_run_end(fault); c != end; ++c)
    platform::console_putch(static_cast<std::uint8_t>(*c));
  platform::console_set_background(BLACK);
  platform::console_set_text_color(LIGHT_GREY);
  for (; *c; ++c) platform::console_putch(static_cast<std::uint8_t>(*c));
  platform::console_putch('.');
}

void show_error_and_wait(std::uint8_t code) {
  engine::engine_error = code;
  engine::show_engine_error();
  wait_for_one_key();
}

// Up and Down (or the words): the recalled text replaces the edit behind the prompt.
void browse(PlotterRun& run, bool back, const lineinput::NotedRow& prompt_row) {
  const std::int16_t failed = back ? lineinput::history_back(run.history, run.initialText)
                                   : lineinput::history_forward(run.history, run.initialText);
  if (failed == 1) platform::console_putch('\a');
  platform::console_goto(static_cast<int>(std::strlen(PLOTTER_PROMPT)) + 1, lineinput::noted_row_now(prompt_row));
  lineinput::erase_ahead(255);
}

void toggle_smart_decimal() {
  engine::smart_decimal = engine::smart_decimal ? 0 : 1;
  platform::console_print(" Smart Decimal handler o");
  platform::console_print(engine::smart_decimal ? "n" : "ff");
  platform::console_print(". A key to continue.");
  wait_for_one_key();
}

// The line has been recorded: check it and keep its products, or say why not.
Next accept_function(PlotterRun& run) {
  char* fault = nullptr;
  const FunctionCheck check = check_function(run, fault);
  if (check == FunctionCheck::Refused) {
    engine::show_engine_error();
    if (*fault != '\0' && engine::engine_error != engine::ERR_UNBALANCED_PARENTHESES)
      show_fault_line(run.line, fault);
    wait_for_one_key();
    return Next::Restart;
  }
  if (check == FunctionCheck::NotComputable) {
    show_error_and_wait(engine::ERR_PERMANENT_COMPUTING);
    return Next::Restart;
  }
  saveOnExit = 1;
  return Next::Accepted;
}

// One edit at the prompt and what it asks for.
Next answer_line(PlotterRun& run, const lineinput::NotedRow& prompt_row) {
  lineinput::edit_line(lineinput::LINE_EDIT_TEXT, run.line, run.initialText, 0.0);
  if (is(run.line, "back") || is(run.line, "forward")) {
    browse(run, is(run.line, "back"), prompt_row);
    return Next::Edit;
  }
  if (is(run.line, "blast")) {
    run.initialText[0] = '\0';
    lineinput::history_clear(run.history);
    platform::console_print(" Buffer cleaned. A key to continue.");
    wait_for_one_key();
    return Next::Restart;
  }
  if (is(run.line, "switchdecimal")) {
    toggle_smart_decimal();
    return Next::Restart;
  }
  if (is(run.line, "quit")) return Next::Quit;
  if (run.line[0] == '\0') {
    show_error_and_wait(engine::ERR_NO_INPUT);
    return Next::Restart;
  }
  run.initialText[0] = '\0';
  if (lineinput::history_record(run.history, run.line) != 0) return Next::Quit;
  return accept_function(run);
}

}  // namespace

std::int16_t expression_prompt(PlotterRun& run) {
  for (;;) {
    show_plotter_banner();
    platform::console_print(PLOTTER_PROMPT);
    const lineinput::NotedRow prompt_row = lineinput::note_cursor_row();
    Next next = Next::Edit;
    while (next == Next::Edit) next = answer_line(run, prompt_row);
    if (next == Next::Accepted) return 0;
    if (next == Next::Quit) return 1;
  }
}

}  // namespace plotter
