/*
 * Takes run.line through parsing, simplifying, typesetting and constant folding, leaving the trees
 * and the box in run. The typesetting comes before the folding, so the box shows constant parts as
 * they stood before being computed.
 */
#include "plotter/shell/function_check.h"

#include "engine/engine.h"
#include "typeset/layout.h"
#include "typeset/output_tree.h"

namespace plotter {

FunctionCheck check_function(PlotterRun& run, char*& fault) {
  engine::engine_error = engine::ERR_SYNTAX;
  engine::free_parse_tree(run.parserTree);
  fault = nullptr;
  // A parse that succeeds but stops before the end of the line is refused too.
  if (engine::parse_expression(run.parserTree, run.line, fault) == 0 || *fault != '\0') {
    engine::free_parse_tree(run.parserTree);
    return FunctionCheck::Refused;
  }
  engine::simplify_syntax(run.parserTree);
  run.outputTree = typeset::build_output_tree(run.parserTree.get());
  typeset::layout_output_tree(run.outputTree.get());
  typeset::render_output_box(run.outputTree.get(), run.outputBox);
  if (engine::fold_constants(run.parserTree) == 0) {
    typeset::free_output_tree(run.outputTree);
    typeset::free_output_box(run.outputBox);
    engine::engine_error = engine::ERR_PERMANENT_COMPUTING;
    return FunctionCheck::NotComputable;
  }
  return FunctionCheck::Accepted;
}

}  // namespace plotter
