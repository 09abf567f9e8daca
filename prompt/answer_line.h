#pragma once
// One edit at a program's prompt and the answer to it, the same in both programs but for
// the texts of the variant (prompt_texts): browsing the history with Up and Down (or the
// words "back" and "forward"), "blast", "switchdecimal", "quit", the blank line, and an
// expression recorded and prepared, or refused with the error box and the fault line.
#include "lineinput/history.h"
#include "prompt/expression_stages.h"

namespace prompt {

// What a prompt loop owns for the run and lends to every edit.
struct PromptSession {
  const char* prompt;                     // printed by the loop; the edit starts in the column after it
  char* line;                             // 256 characters: the editor fills it, the parser may lengthen it
  char* initial_text;                     // 255 characters: what the next edit starts from
  lineinput::ExpressionHistory& history;
  engine::ParseOptions& options;          // the program's variant and its Smart Decimal switch
};

// What the loop does next.
enum class Next {
  Edit,           // the prompt stands on the screen: edit again behind it
  Screen,         // the program's banner, then the prompt
  Quit,           // "quit"
  NotRecorded,    // the history could not take the line; the program ends
  NotComputable,  // the error box has been shown and confirmed; both trees are in expression
  Prepared,       // expression holds the parsed, simplified and folded tree and its Output Tree
};

// The cursor stands behind the prompt.
Next answer_line(PromptSession& session, PreparedExpression& expression);

// history_destroy and the leaving message.
void release_history(lineinput::ExpressionHistory& history, engine::Variant variant);

}  // namespace prompt
