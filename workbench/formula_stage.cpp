// The last stage of a pass: the formula on the graphics screen, where the user picks a
// sub-expression whose text goes into the history for the next Up key.
#include "workbench/formula_stage.h"

#include <cstring>
#include <string>

#include "gfx/text_mode_guard.h"
#include "platform/console/console.h"
#include "prompt/key_wait.h"
#include "typeset/back_builder.h"
#include "typeset/formula_screen.h"

namespace workbench {
namespace {

// The pick's text goes into the line buffer and, by the rule every entered line follows,
// into the history. A text too long to be edited again is refused with the bell.
std::int16_t record_pick(const typeset::OutputNode* pick, char* line,
                         lineinput::ExpressionHistory& history) {
  std::string text;
  typeset::build_back(pick, text);
  if (!typeset::fits_in_line(text)) {
    platform::console_putch('\a');
    return 0;
  }
  std::memcpy(line, text.c_str(), text.size() + 1);
  return lineinput::history_record(history, line);
}

std::int16_t select_and_record(const typeset::OutputBox& box, typeset::OutputNode* root, char* line,
                               lineinput::ExpressionHistory& history) {
  typeset::draw_formula_screen(box, root, typeset::FORMULA_BOX_COLUMN, typeset::FORMULA_BOX_ROW);
  const typeset::OutputNode* pick = typeset::select_subexpression(box, root);
  return record_pick(pick, line, history) != 0 ? 1 : 0;
}

}  // namespace

std::int16_t formula_stage(const typeset::OutputBox& box, typeset::OutputNode* root, char* line,
                           lineinput::ExpressionHistory& history) {
  if (typeset::enter_formula_screen() != 0) {
    prompt::read_one_key();  // the screen cannot be shown: let the mode messages be read
    return 0;
  }
  const TextModeGuard text_mode;
  return select_and_record(box, root, line, history);
}

}  // namespace workbench
