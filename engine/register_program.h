#pragma once
// A folded tree as a flat program over numbered registers: x, y, the constants, then one
// register per distinct subexpression, each written once, in the order the tree walk
// would compute them. The portable way to run a tree fast, and what the code generator
// translates.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/operations.h"
#include "engine/parse_node.h"

namespace engine {

// The operations (Op) are the operation table's column.
struct Instruction {
  Op op;
  std::int16_t kind;  // for Op::Call, the row whose function is called; 0 otherwise
  std::uint32_t target;
  std::uint32_t left;
  std::uint32_t right;  // unused by the one-operand operations
};

constexpr std::uint32_t REGISTER_X = 0;
constexpr std::uint32_t REGISTER_Y = 1;
constexpr std::uint32_t FIRST_CONSTANT = 2;

struct RegisterProgram {
  std::vector<double> constants;  // registers FIRST_CONSTANT onwards
  std::vector<Instruction> code;
  std::uint32_t register_count = FIRST_CONSTANT;
  std::uint32_t result = REGISTER_X;

  bool is_constant(std::uint32_t reg) const {
    return reg >= FIRST_CONSTANT && reg < FIRST_CONSTANT + constants.size();
  }
};

// Empty when the tree holds a node this translation does not know (a kind outside the
// language, or operands missing where the kind needs them): such a tree is left to
// evaluate_tree rather than guessed at.
std::optional<RegisterProgram> lower_tree(const ParseNode* root);

// What one evaluation gives: ok 1 and the value, or ok 0 and no value. Two eightbytes of
// which the first is a double and the second an integer: returned in xmm0 and rax.
struct Evaluation {
  double value;
  std::int64_t ok;
};

// What an array holds where a point has no value.
constexpr double ARRAY_NO_VALUE = std::numeric_limits<double>::quiet_NaN();

// Registers a call keeps on its stack: more than any line's tree needs.
constexpr std::uint32_t FRAME_REGISTERS = 1024;

// One evaluation of a RegisterProgram (the context); the program is only read.
Evaluation run_register_program(const void* program, double x, double y);
// Its array entry (ArrayEntry in machine_code.h): one frame for all the points.
void run_register_program_array(const void* program, const double* x, std::ptrdiff_t x_stride, const double* y,
                                std::ptrdiff_t y_stride, double* out, std::ptrdiff_t out_stride, std::size_t n);

}  // namespace engine
