// One pass of the console loop: the commands, the empty line, or an expression.
#include <strings.h>

#include <cstring>

#include "engine/engine.h"
#include "lineinput/line_editor.h"
#include "platform/console/console.h"
#include "workbench/expression_pipeline.h"
#include "workbench/key_waits.h"
#include "workbench/workbench.h"

namespace workbench {
namespace {

bool is_command(const char* line, const char* word) { return strcasecmp(line, word) == 0; }

// The recalled text (or, after a bell, the previous one) is shown by the next edit,
// behind the prompt that is still on the screen; the old edit is wiped first.
std::int16_t browse(bool back, const char* prompt, char* initial_text,
                    lineinput::ExpressionHistory& history, const lineinput::NotedRow& prompt_row) {
  const std::int16_t failed = back ? lineinput::history_back(history, initial_text)
                                   : lineinput::history_forward(history, initial_text);
  if (failed) platform::console_putch('\a');
  platform::console_goto(static_cast<int>(std::strlen(prompt)) + 1, lineinput::noted_row_now(prompt_row));
  lineinput::erase_ahead(255);
  return 0;
}

std::int16_t blast(const char* prompt, lineinput::ExpressionHistory& history) {
  lineinput::history_clear(history);
  platform::console_print("Buffer cleaned.\n");
  platform::console_print(prompt);
  return 0;
}

std::int16_t switch_decimal(const char* prompt) {
  engine::smart_decimal = engine::smart_decimal ? 0 : 1;
  platform::console_print("Smart Decimal handler o");
  platform::console_print(engine::smart_decimal ? "n" : "ff");
  platform::console_print(".\n");
  platform::console_print(prompt);
  return 0;
}

std::int16_t quit(lineinput::ExpressionHistory& history) {
  lineinput::history_destroy(history);
  platform::console_print("Cleaning buffer before quitting... done.\n");
  return 1;
}

std::int16_t no_input(const char* prompt) {
  engine::engine_error = engine::ERR_NO_INPUT;
  engine::show_engine_error();
  read_one_key();
  show_banner();
  platform::console_print(prompt);
  return 0;
}

}  // namespace

std::int16_t workbench_step(const char* prompt, char* line, char* initial_text,
                            lineinput::ExpressionHistory& history) {
  const lineinput::NotedRow prompt_row = lineinput::note_cursor_row();
  lineinput::edit_line(lineinput::LINE_EDIT_TEXT, line, initial_text, 0.0);
  if (is_command(line, "back")) return browse(true, prompt, initial_text, history, prompt_row);
  if (is_command(line, "forward")) return browse(false, prompt, initial_text, history, prompt_row);
  // Any other line ends the browsing: the next edit starts empty.
  initial_text[0] = '\0';
  if (is_command(line, "blast")) return blast(prompt, history);
  if (is_command(line, "switchdecimal")) return switch_decimal(prompt);
  if (is_command(line, "quit")) return quit(history);
  if (line[0] == '\0') return no_input(prompt);
  return run_expression_pipeline(prompt, line, initial_text, history);
}

}  // namespace workbench
