#pragma once
// A line and its derivatives, taken in the order asked, each of the one before, so that x
// then y is the mixed second derivative; shared by the command line's --derive and the
// library's derivatives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/compiled_tree.h"
#include "engine/operations.h"
#include "prompt/expression_stages.h"

namespace prompt {

using Derivation = std::vector<engine::TokenKind>;

// stages.front() is the line as a script reads it, each later stage the derivative of the
// one before it, prepared alike (Output Tree built, constants folded).
struct DerivedLine {
  std::vector<PreparedExpression> stages;
  PreparedExpression& shown() { return stages.back(); }
  const PreparedExpression& shown() const { return stages.back(); }
};

// Appends the derivation's stages to a line whose first stage is prepared. false, with the
// line released, when a derivative's constant part has no value (ln(c) for a base c below 0).
bool add_derivatives(DerivedLine& line, const Derivation& derivation);
void release_derived(DerivedLine& line);

// The stages compiled. A point has the last stage's value only where every stage has a
// value that is a number: a derivative exists only where its function does, though its
// formula may have a value beyond (1/x, the derivative of ln(x), at -1).
class CompiledStages {
 public:
  explicit CompiledStages(const DerivedLine& line);
  std::int16_t evaluate(double x, double y, double& result) const;
  // The same for n points as CompiledTree::evaluate_array lays them out, NaN where a point
  // has no value.
  void evaluate_array(const double* x, std::ptrdiff_t x_stride, const double* y, std::ptrdiff_t y_stride,
                      double* out, std::ptrdiff_t out_stride, std::size_t n) const;

 private:
  std::vector<std::unique_ptr<engine::CompiledTree>> stages_;
};

}  // namespace prompt
