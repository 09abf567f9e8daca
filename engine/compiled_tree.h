#pragma once
// A folded tree compiled once into the fastest form this machine allows, then run many
// times: generated machine code, else the flat register program, else (a tree the
// translation does not know) the tree walk itself. Every form gives the answers of
// evaluate_tree, bit for bit, "no value" included.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/machine_code.h"
#include "engine/parse_node.h"

namespace engine {

enum class CompiledKind : std::uint8_t { Machine, Program, Tree };

// Set to "off", this environment variable keeps the generator from running; set to "log",
// it has the generator write the assembly of every expression it compiles to standard error.
constexpr const char* GENERATOR_SWITCH = "EVAL_JIT";

class CompiledTree {
 public:
  virtual ~CompiledTree() = default;
  CompiledTree(const CompiledTree&) = delete;
  CompiledTree& operator=(const CompiledTree&) = delete;

  CompiledKind kind() const { return kind_; }
  // Every form only reads what it was compiled into, so any number of threads may evaluate
  // one compiled tree at once.
  //
  // evaluate_tree at x, y: 1 and the value in result, or 0 with result untouched.
  // Allocates nothing.
  std::int16_t evaluate(double x, double y, double& result) const { return answer(single_(context_, x, y), result); }
  // The same `times` times over (at least once), every evaluation run, the last answered;
  // the first without a value ends the run, since every turn gives the same answer.
  std::int16_t evaluate_repeatedly(double x, double y, std::uint32_t times, double& result) const {
    return answer(repeated_(context_, x, y, times), result);
  }
  // Each of n points as evaluate answers it, into out (ARRAY_NO_VALUE where there is none):
  // the ArrayEntry of machine_code.h, strides in doubles.
  void evaluate_array(const double* x, std::ptrdiff_t x_stride, const double* y, std::ptrdiff_t y_stride,
                      double* out, std::ptrdiff_t out_stride, std::size_t n) const {
    array_(context_, x, x_stride, y, y_stride, out, out_stride, n);
  }

 protected:
  CompiledTree(CompiledKind kind, SingleEntry single, RepeatedEntry repeated, ArrayEntry array, const void* context)
      : kind_(kind), single_(single), repeated_(repeated), array_(array), context_(context) {}

 private:
  static std::int16_t answer(Evaluation evaluation, double& result) {
    if (evaluation.ok) result = evaluation.value;
    return static_cast<std::int16_t>(evaluation.ok);
  }

  CompiledKind kind_;
  SingleEntry single_;
  RepeatedEntry repeated_;
  ArrayEntry array_;
  const void* context_;
};

// The tree must outlive the result (the tree walk form reads it). Never fails.
std::unique_ptr<CompiledTree> compile_tree(const ParseNode* root);
// The same, but no faster than `fastest`: tests and benchmarks hold each form to the others.
std::unique_ptr<CompiledTree> compile_tree(const ParseNode* root, CompiledKind fastest);

}  // namespace engine
