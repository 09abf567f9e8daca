#include "prompt/derived_stages.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/derivative.h"
#include "engine/fold_constants.h"
#include "typeset/derived_formula.h"
#include "typeset/output_tree.h"

namespace prompt {
namespace {

// The derivative of the stage as it was written, before folding: the Output Tree keeps it.
// false when a constant part of it has no value.
bool derive_stage(const PreparedExpression& stage, engine::TokenKind variable, PreparedExpression& derived) {
  derived.root = engine::derive(*typeset::parse_tree_of(stage.tree.get()), variable);
  derived.tree = typeset::build_output_tree(derived.root.get());
  return engine::fold_constants(derived.root) != 0;
}

// Points an array is worked in, so that the earlier stages' answers fit on the stack.
constexpr std::size_t STAGE_CHUNK = 256;

}  // namespace

bool add_derivatives(DerivedLine& line, const Derivation& derivation) {
  line.stages.reserve(line.stages.size() + derivation.size());  // each stage is read while the next is made
  for (const engine::TokenKind variable : derivation) {
    const PreparedExpression& stage = line.stages.back();
    PreparedExpression& derived = line.stages.emplace_back();
    if (!derive_stage(stage, variable, derived)) {
      release_derived(line);
      return false;
    }
  }
  return true;
}

void release_derived(DerivedLine& line) {
  for (PreparedExpression& stage : line.stages) release_prepared(stage);
  line.stages.clear();
}

CompiledStages::CompiledStages(const DerivedLine& line) {
  for (const PreparedExpression& stage : line.stages) stages_.push_back(engine::compile_tree(stage.root.get()));
}

std::int16_t CompiledStages::evaluate(double x, double y, double& result) const {
  double value = 0.0;
  for (const std::unique_ptr<engine::CompiledTree>& stage : stages_)
    if (stage->evaluate(x, y, value) == 0 || std::isnan(value)) return 0;
  result = value;
  return 1;
}

// The earlier stages first, since out may be x or y: a chunk's points are marked where one
// of them has no value, then the last stage writes its answers and the marked ones are NaN.
void CompiledStages::evaluate_array(const double* x, std::ptrdiff_t x_stride, const double* y,
                                    std::ptrdiff_t y_stride, double* out, std::ptrdiff_t out_stride,
                                    std::size_t n) const {
  std::array<double, STAGE_CHUNK> earlier;
  std::array<bool, STAGE_CHUNK> none;
  for (std::size_t begin = 0; begin < n; begin += STAGE_CHUNK) {
    const std::size_t count = std::min(STAGE_CHUNK, n - begin);
    const auto at = [begin](auto* base, std::ptrdiff_t stride) { return base + static_cast<std::ptrdiff_t>(begin) * stride; };
    none.fill(false);
    for (std::size_t s = 0; s + 1 < stages_.size(); ++s) {
      stages_[s]->evaluate_array(at(x, x_stride), x_stride, at(y, y_stride), y_stride, earlier.data(), 1, count);
      for (std::size_t i = 0; i < count; ++i) none[i] = none[i] || std::isnan(earlier[i]);
    }
    double* const chunk = at(out, out_stride);
    stages_.back()->evaluate_array(at(x, x_stride), x_stride, at(y, y_stride), y_stride, chunk, out_stride, count);
    for (std::size_t i = 0; i < count; ++i)
      if (none[i]) chunk[static_cast<std::ptrdiff_t>(i) * out_stride] = engine::ARRAY_NO_VALUE;
  }
}

}  // namespace prompt
