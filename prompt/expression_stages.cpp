/*
 * Takes a line from text to two trees: the parse tree, simplified and later folded, and the Output
 * Tree built from it in between. prepare_expression does the work for a typed line;
 * prepare_script_line first passes the text through the editor's rules and afterwards turns a
 * failure into a message. Typesetting is a separate step, called with the finished tree.
 */
#include "prompt/expression_stages.h"

#include "engine/fold_constants.h"
#include "engine/globals.h"
#include "engine/parse_node.h"
#include "engine/parser.h"
#include "engine/refusal_text.h"
#include "engine/simplify_syntax.h"
#include "typeset/layout.h"
#include "lineinput/line_editor.h"
#include "typeset/output_tree.h"

namespace prompt {

Preparation prepare_expression(char* line, PreparedExpression& expression) {
  expression.typed_line = line;
  // Parsed only when the whole line was read: a fault short of the terminator means
  // text was left over.
  if (engine::parse_expression(expression.root, line, expression.fault) == 0 || *expression.fault != '\0') {
    // Reached also when the parse succeeded but left text over, so root may hold a tree.
    engine::free_parse_tree(expression.root);
    return Preparation::Refused;
  }
  engine::simplify_syntax(expression.root);
  // Built before folding, so that the formula keeps the constant parts as they were written.
  expression.tree = typeset::build_output_tree(expression.root.get());
  if (engine::fold_constants(expression.root) == 0) {
    // Set before returning, since show_error_box picks its message by this code.
    engine::engine_error = engine::ERR_PERMANENT_COMPUTING;
    return Preparation::NotComputable;
  }
  return Preparation::Ready;
}

ScriptLine prepare_script_line(const std::string& text, char* line, PreparedExpression& expression,
                               std::string& refusal) {
  if (!lineinput::typed_line(text.c_str(), line)) return ScriptLine::TooLong;
  if (line[0] == '\0') {
    engine::engine_error = engine::ERR_NO_INPUT;
    refusal = engine::refusal_text(line, nullptr);
    return ScriptLine::Refused;
  }
  const Preparation preparation = prepare_expression(line, expression);
  if (preparation == Preparation::Ready) return ScriptLine::Ready;
  // The fault is passed on only after a failed parse; folding fails without a place in the line.
  refusal = engine::refusal_text(line, preparation == Preparation::Refused ? expression.fault : nullptr);
  // Comes after the message, and also drops the trees that NotComputable leaves.
  release_prepared(expression);
  return ScriptLine::Refused;
}

void release_prepared(PreparedExpression& expression) {
  typeset::free_output_tree(expression.tree);
  engine::free_parse_tree(expression.root);
}

void typeset_expression(typeset::OutputNode* tree, typeset::OutputBox& box) {
  typeset::layout_output_tree(tree);
  typeset::init_output_box(box);
  typeset::render_output_box(tree, box);
}

}  // namespace prompt
