// The last stage of a pass: the formula on the graphics screen, where the user picks a
// sub-expression whose text goes into the history for the next Up key.
#include "workbench/formula_stage.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "gfx/text_mode_guard.h"
#include "platform/console/console.h"
#include "engine/operations.h"
#include "prompt/expression_stages.h"
#include "prompt/key_wait.h"
#include "typeset/back_builder.h"
#include "typeset/derived_formula.h"
#include "typeset/formula_screen.h"
#include "typeset/output_tree.h"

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

// What the screen shows: the expression's own formula, or the derivative last asked for,
// which is laid out here and lives until the next one or the end of the stage.
class ShownFormula {
 public:
  ShownFormula(const typeset::OutputBox& box, typeset::OutputNode* root) : box_(&box), root_(root) {}
  ShownFormula(const ShownFormula&) = delete;
  ShownFormula& operator=(const ShownFormula&) = delete;
  ~ShownFormula() { typeset::free_output_box(derived_box_); }

  const typeset::OutputBox& box() const { return *box_; }
  typeset::OutputNode* root() const { return root_; }

  // The derivative of the part in place of the formula, wholly selected.
  void derive(const typeset::OutputNode& part, engine::TokenKind variable) {
    std::unique_ptr<typeset::OutputNode> tree = typeset::derived_output_tree(part, variable);
    typeset::OutputBox box;
    prompt::typeset_expression(tree.get(), box, engine::Variant::Workbench);
    typeset::strip_parentheses(tree);
    typeset::free_output_box(derived_box_);
    derived_box_ = std::move(box);
    derived_tree_ = std::move(tree);  // the part, if it was of the last derivative, goes now
    box_ = &derived_box_;
    root_ = derived_tree_.get();
    typeset::show_formula(*box_, root_);
  }

 private:
  const typeset::OutputBox* box_;
  typeset::OutputNode* root_;
  std::unique_ptr<typeset::OutputNode> derived_tree_;
  typeset::OutputBox derived_box_;
};

std::int16_t select_and_record(const typeset::OutputBox& box, typeset::OutputNode* root, char* line,
                               lineinput::ExpressionHistory& history) {
  typeset::draw_formula_screen(box, root, typeset::FORMULA_BOX_COLUMN, typeset::FORMULA_BOX_ROW);
  ShownFormula shown(box, root);
  for (;;) {
    const typeset::SelectionEnd end = typeset::select_subexpression(shown.box(), shown.root());
    if (end.key == typeset::KEY_KEEP_SELECTION) return record_pick(end.selection, line, history) != 0 ? 1 : 0;
    shown.derive(*end.selection, end.key == typeset::KEY_DERIVE_X ? engine::KIND_X : engine::KIND_Y);
  }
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
