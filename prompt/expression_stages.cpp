/*
 * Takes an entered line through parsing, simplifying, building the Output Tree and folding, all on
 * the caller's buffer. The script path first writes the canonical line into that buffer, then runs
 * the same prepare_expression, and turns a failure into a refusal text. Typesetting is a separate
 * step on the finished Output Tree.
 */
#include "prompt/expression_stages.h"

#include "engine/fold_constants.h"
#include "engine/engine_error.h"
#include "engine/parse_node.h"
#include "engine/parser.h"
#include "engine/refusal_text.h"
#include "engine/script_line.h"
#include "engine/simplify_syntax.h"
#include "typeset/layout.h"
#include "typeset/output_tree.h"

namespace prompt {

Preparation prepare_expression(char* line, const engine::ParseOptions& options, PreparedExpression& expression) {
  expression.typed_line = line;
  engine::ParseResult parse = engine::parse_expression(line, options);
  expression.error = parse.error;
  expression.fault = line + parse.position;
  if (parse.parsed == 0) return Preparation::Refused;
  expression.root = std::move(parse.root);
  engine::simplify_syntax(expression.root, options.variant);
  // Built before folding, so that the formula keeps the constant parts as they were written.
  expression.tree = typeset::build_output_tree(expression.root.get());
  // Folding comes last and can fail with both trees already built; they stay in expression, and
  // the caller has to release them.
  if (engine::fold_constants(expression.root) == 0) {
    expression.error = engine::ERR_PERMANENT_COMPUTING;
    return Preparation::NotComputable;
  }
  return Preparation::Ready;
}

ScriptLine prepare_script_line(const std::string& text, const engine::ParseOptions& options, char* line,
                               PreparedExpression& expression, std::string& refusal) {
  switch (engine::script_line(text, engine::longest_input_line(options.variant), line)) {
    case engine::LineText::Canonical: break;
    case engine::LineText::TooLong: return ScriptLine::TooLong;
    case engine::LineText::ForeignByte: return ScriptLine::ForeignByte;
  }
  if (line[0] == '\0') {
    refusal = engine::refusal_text(line, nullptr, engine::ERR_NO_INPUT, options.variant);
    return ScriptLine::Refused;
  }
  const Preparation preparation = prepare_expression(line, options, expression);
  if (preparation == Preparation::Ready) return ScriptLine::Ready;
  // The fault position means something for a failed parse alone; after a failed folding the line
  // was read to its end, so no place is passed.
  const char* fault = preparation == Preparation::Refused ? expression.fault : nullptr;
  refusal = engine::refusal_text(line, fault, expression.error, options.variant);
  // A constant part without a value has left both trees behind, and a refused script line keeps
  // none.
  release_prepared(expression);
  return ScriptLine::Refused;
}

void release_prepared(PreparedExpression& expression) {
  typeset::free_output_tree(expression.tree);
  engine::free_parse_tree(expression.root);
}

void typeset_expression(typeset::OutputNode* tree, typeset::OutputBox& box, engine::Variant variant) {
  // The layout has to be settled before the tree is rendered into the box.
  typeset::layout_output_tree(tree, variant);
  typeset::init_output_box(box);
  typeset::render_output_box(tree, box);
}

}  // namespace prompt
