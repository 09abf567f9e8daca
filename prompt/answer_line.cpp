#include "prompt/answer_line.h"

#include <strings.h>

#include <cstring>

#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "lineinput/line_editor.h"
#include "platform/console/console.h"
#include "prompt/error_box.h"
#include "prompt/fault_line.h"
#include "prompt/key_wait.h"
#include "prompt/prompt_texts.h"

namespace prompt {
namespace {

// The longest edit and the cell behind it, wiped before a recalled text is shown.
constexpr int ERASED_COLUMNS = engine::TEXT_BUFFER_SIZE;

bool is_command(const char* line, const char* word) { return strcasecmp(line, word) == 0; }

// The recalled text (or, after a bell, the previous one) is shown by the next edit,
// behind the prompt that is still on the screen; the old edit is wiped first.
Next browse(PromptSession& session, bool back, const lineinput::NotedRow& prompt_row) {
  const std::int16_t failed = back ? lineinput::history_back(session.history, session.initial_text)
                                   : lineinput::history_forward(session.history, session.initial_text);
  if (failed == 1) platform::console_putch('\a');
  platform::console_goto(static_cast<int>(std::strlen(session.prompt)) + 1, lineinput::noted_row_now(prompt_row));
  lineinput::erase_ahead(ERASED_COLUMNS);
  return Next::Edit;
}

// A message after a command: confirmed with a key under the screen anew, or followed by
// the prompt on the next row.
Next after_message(const PromptSession& session, const char* message) {
  platform::console_print(message);
  if (prompt_texts(session.options.variant).key_after_message) {
    read_one_key();
    return Next::Screen;
  }
  platform::console_print(session.prompt);
  return Next::Edit;
}

Next blast(PromptSession& session) {
  session.initial_text[0] = '\0';
  lineinput::history_clear(session.history);
  return after_message(session, prompt_texts(session.options.variant).buffer_cleaned);
}

Next switch_decimal(const PromptSession& session) {
  session.options.smart_decimal = !session.options.smart_decimal;
  const PromptTexts& texts = prompt_texts(session.options.variant);
  return after_message(session, session.options.smart_decimal ? texts.smart_decimal_on : texts.smart_decimal_off);
}

Next show_error_and_wait(std::uint8_t error, engine::Variant variant) {
  show_error_box(error, variant);
  read_one_key();
  return Next::Screen;
}

void report_refused_line(const char* line, const PreparedExpression& refused, engine::Variant variant) {
  show_error_box(refused.error, variant);
  if (*refused.fault != '\0' && refused.error != engine::ERR_UNBALANCED_PARENTHESES)
    print_fault_line(line, refused.fault, variant);
  read_one_key();
}

// The line has been recorded: parse and prepare it, or say why not.
Next prepare(PromptSession& session, PreparedExpression& expression) {
  const engine::Variant variant = session.options.variant;
  const Preparation preparation = prepare_expression(session.line, session.options, expression);
  if (preparation == Preparation::Refused) {
    report_refused_line(session.line, expression, variant);
    return Next::Screen;
  }
  platform::console_print(prompt_texts(variant).parsed);
  if (preparation == Preparation::Ready) return Next::Prepared;
  // The error box is drawn from the start of a row; a message before it may leave the
  // cursor inside one.
  if (platform::console_where_x() != 1) platform::console_print("\n");
  show_error_and_wait(expression.error, variant);
  return Next::NotComputable;
}

}  // namespace

Next answer_line(PromptSession& session, PreparedExpression& expression) {
  const lineinput::NotedRow prompt_row = lineinput::note_cursor_row();
  lineinput::edit_line(lineinput::LINE_EDIT_TEXT, session.line, session.initial_text, 0.0, session.options.variant);
  if (is_command(session.line, "back")) return browse(session, true, prompt_row);
  if (is_command(session.line, "forward")) return browse(session, false, prompt_row);
  // Any other line ends the browsing, in one program at once, in the other once an
  // expression is taken.
  if (!prompt_texts(session.options.variant).commands_keep_initial_text) session.initial_text[0] = '\0';
  if (is_command(session.line, "blast")) return blast(session);
  if (is_command(session.line, "switchdecimal")) return switch_decimal(session);
  if (is_command(session.line, "quit")) return Next::Quit;
  if (session.line[0] == '\0') return show_error_and_wait(engine::ERR_NO_INPUT, session.options.variant);
  session.initial_text[0] = '\0';
  if (lineinput::history_record(session.history, session.line) != 0) return Next::NotRecorded;
  return prepare(session, expression);
}

void release_history(lineinput::ExpressionHistory& history, engine::Variant variant) {
  lineinput::history_destroy(history);
  platform::console_print(prompt_texts(variant).cleaning_buffer);
}

}  // namespace prompt
