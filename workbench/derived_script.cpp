#include "workbench/derived_script.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/derivative.h"
#include "engine/engine_error.h"
#include "engine/error_messages.h"
#include "engine/fold_constants.h"
#include "typeset/derived_formula.h"
#include "typeset/output_tree.h"
#include "workbench/eval_command.h"

namespace workbench {
namespace {

// The derivative of the stage as it was written, before folding: the Output Tree keeps it.
// false when a constant part of it has no value (ln(c) for a base c below 0).
bool derive_stage(const prompt::PreparedExpression& stage, engine::TokenKind variable,
                  prompt::PreparedExpression& derived) {
  derived.root = engine::derive(*typeset::parse_tree_of(stage.tree.get()), variable);
  derived.tree = typeset::build_output_tree(derived.root.get());
  return engine::fold_constants(derived.root) != 0;
}

}  // namespace

bool read_variable(const std::string& text, engine::TokenKind& variable) {
  if (text != "x" && text != "y") return false;
  variable = text == "x" ? engine::KIND_X : engine::KIND_Y;
  return true;
}

bool prepare_derived(const std::string& text, const std::string& lead, bool smart_decimal,
                     const Derivation& derivation, DerivedLine& line) {
  line.stages.reserve(derivation.size() + 1);  // each stage is read while the next is made
  line.stages.emplace_back();
  if (!prepare_for_script(text, lead, smart_decimal, line.stages.back())) {
    line.stages.clear();
    return false;
  }
  for (const engine::TokenKind variable : derivation) {
    const prompt::PreparedExpression& stage = line.stages.back();
    prompt::PreparedExpression& derived = line.stages.emplace_back();
    if (!derive_stage(stage, variable, derived)) {
      std::fprintf(stderr, "%s%s\n", lead.c_str(), engine::error_message(engine::ERR_PERMANENT_COMPUTING, engine::Variant::Workbench)->text);
      release_derived(line);
      return false;
    }
  }
  return true;
}

void release_derived(DerivedLine& line) {
  for (prompt::PreparedExpression& stage : line.stages) prompt::release_prepared(stage);
  line.stages.clear();
}

CompiledStages::CompiledStages(const DerivedLine& line) {
  for (const prompt::PreparedExpression& stage : line.stages) stages_.push_back(engine::compile_tree(stage.root.get()));
}

std::int16_t CompiledStages::evaluate(double x, double y, double& result) const {
  double value = 0.0;
  for (const std::unique_ptr<engine::CompiledTree>& stage : stages_)
    if (stage->evaluate(x, y, value) == 0 || std::isnan(value)) return 0;
  result = value;
  return 1;
}

}  // namespace workbench
