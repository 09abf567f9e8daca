#include "engine/register_program.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/evaluation_rules.h"
#include "engine/operations.h"

namespace engine {
namespace {

bool is_constant_leaf(int kind) { return syntax_of(kind) == Syntax::Constant || kind == KIND_VALUE; }
bool is_variable(int kind) { return syntax_of(kind) == Syntax::Variable; }
bool is_passed_through(int kind) { return kind == KIND_PLUS || kind == KIND_GROUP; }

// A kind this translation knows: an operation of the table, or a leaf it has a register for.
bool is_translated(int kind) {
  const Operation* row = find_operation(kind);
  return row && (row->op || is_passed_through(kind) || is_constant_leaf(kind) || is_variable(kind));
}

// The operands a kind needs, exactly: anything else is a tree we do not translate.
bool has_its_operands(const ParseNode& node) {
  if (!is_translated(node.kind)) return false;
  const int operands = operand_count(OPERATIONS[node.kind].syntax);
  return (node.left != nullptr) == (operands >= 1) && (node.right != nullptr) == (operands == 2);
}

std::uint64_t bits_of(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// x / c and x * (1 / c) are the same real number, rounded once, when 1 / c is exact: c a
// power of two whose reciprocal is a normal number. The multiplication is many times faster.
std::optional<double> exact_reciprocal(const ParseNode& divisor) {
  if (!is_constant_leaf(divisor.kind) || !std::isfinite(divisor.value) || divisor.value == 0.0) return std::nullopt;
  int exponent = 0;
  const double mantissa = std::frexp(divisor.value, &exponent);
  const double reciprocal = 1.0 / divisor.value;
  if (std::fabs(mantissa) != 0.5 || !std::isnormal(reciprocal)) return std::nullopt;
  return reciprocal;
}

class Lowering {
 public:
  // Constants first, so that they take the registers right after x and y.
  bool collect_constants(const ParseNode* node) {
    if (!has_its_operands(*node)) return false;
    if (is_constant_leaf(node->kind)) add_constant(node->value);
    if (node->kind == KIND_DIV) {
      if (std::optional<double> reciprocal = exact_reciprocal(*node->right)) add_constant(*reciprocal);
    }
    return (!node->left || collect_constants(node->left.get())) &&
           (!node->right || collect_constants(node->right.get()));
  }

  void start_code() { program_.register_count = FIRST_CONSTANT + static_cast<std::uint32_t>(program_.constants.size()); }

  // Left before right, as the tree walk goes; a subexpression seen before reuses its register.
  std::uint32_t lower(const ParseNode* node) {
    switch (node->kind) {
      case KIND_X: return REGISTER_X;
      case KIND_Y: return REGISTER_Y;
      default: break;
    }
    if (is_constant_leaf(node->kind)) return constants_.at(bits_of(node->value));
    if (is_passed_through(node->kind)) return lower(node->left.get());
    const Operation& row = OPERATIONS[node->kind];
    const std::uint32_t left = lower(node->left.get());
    if (row.op == Op::Call) return emit(Op::Call, left, 0, row.kind);
    if (operand_count(row.syntax) == 1) return emit(*row.op, left, 0);
    if (node->kind == KIND_POW && squares_its_base(*node)) return emit(Op::Square, left, 0);
    if (node->kind == KIND_DIV) {
      if (std::optional<double> reciprocal = exact_reciprocal(*node->right))
        return emit(Op::Mul, left, constants_.at(bits_of(*reciprocal)));
    }
    return emit(*row.op, left, lower(node->right.get()));
  }

  RegisterProgram finish(std::uint32_t result) {
    program_.result = result;
    return std::move(program_);
  }

 private:
  void add_constant(double value) {
    if (constants_.count(bits_of(value))) return;
    constants_[bits_of(value)] = FIRST_CONSTANT + static_cast<std::uint32_t>(program_.constants.size());
    program_.constants.push_back(value);
  }

  std::uint32_t emit(Op op, std::uint32_t left, std::uint32_t right, std::int16_t kind = 0) {
    const auto key = std::make_tuple(op, kind, left, right);
    auto seen = computed_.find(key);
    if (seen != computed_.end()) return seen->second;
    const std::uint32_t target = program_.register_count++;
    program_.code.push_back(Instruction{op, kind, target, left, right});
    computed_[key] = target;
    return target;
  }

  RegisterProgram program_;
  std::map<std::uint64_t, std::uint32_t> constants_;
  std::map<std::tuple<Op, std::int16_t, std::uint32_t, std::uint32_t>, std::uint32_t> computed_;
};

}  // namespace

std::optional<RegisterProgram> lower_tree(const ParseNode* root) {
  Lowering lowering;
  if (!root || !lowering.collect_constants(root)) return std::nullopt;
  lowering.start_code();
  const std::uint32_t result = lowering.lower(root);
  return lowering.finish(result);
}

namespace {

// The same operations as evaluate_tree, on registers instead of a recursive walk.
// The frame holds the constants already; no instruction writes them.
Evaluation run_registers(const RegisterProgram& program, double* registers, double x, double y) {
  registers[REGISTER_X] = x;
  registers[REGISTER_Y] = y;
  for (const Instruction& in : program.code) {
    const double l = registers[in.left];
    const double r = registers[in.right];
    double& t = registers[in.target];
    switch (in.op) {
      case Op::Add: t = l + r; break;
      case Op::Sub: t = l - r; break;
      case Op::Mul: t = l * r; break;
      case Op::Div:
        if (division_fails(r)) return {0.0, 0};
        t = l / r;
        break;
      case Op::Pow: t = std::pow(l, r); break;
      case Op::Square: t = l * l; break;
      case Op::Neg: t = -l; break;
      case Op::Abs: t = std::fabs(l); break;
      case Op::Sign: t = sign_value(l); break;
      case Op::Call: {
        const Operation& row = OPERATIONS[in.kind];
        if (has_no_value(row.no_value, l)) return {0.0, 0};
        t = row.function.call(l);
        break;
      }
    }
  }
  return {registers[program.result], 1};
}

// The registers live in the call's own frame, so that any number of threads may run one
// program at once; only a tree longer than any line has its frame on the heap. The frame
// starts with the constants in place, for run(registers).
template <typename Run>
auto in_frame(const RegisterProgram& program, Run run) {
  const auto loaded = [&](double* registers) {
    std::copy(program.constants.begin(), program.constants.end(), registers + FIRST_CONSTANT);
    return run(registers);
  };
  if (program.register_count <= FRAME_REGISTERS) {
    double frame[FRAME_REGISTERS];
    return loaded(frame);
  }
  std::vector<double> frame(program.register_count);
  return loaded(frame.data());
}

}  // namespace

Evaluation run_register_program(const void* program, double x, double y) {
  const RegisterProgram& self = *static_cast<const RegisterProgram*>(program);
  return in_frame(self, [&](double* registers) { return run_registers(self, registers, x, y); });
}

void run_register_program_array(const void* program, const double* x, std::ptrdiff_t x_stride, const double* y,
                                std::ptrdiff_t y_stride, double* out, std::ptrdiff_t out_stride, std::size_t n) {
  const RegisterProgram& self = *static_cast<const RegisterProgram*>(program);
  in_frame(self, [&](double* registers) {
    for (std::size_t i = 0; i < n; ++i, x += x_stride, y += y_stride, out += out_stride) {
      const Evaluation answer = run_registers(self, registers, *x, *y);
      *out = answer.ok ? answer.value : ARRAY_NO_VALUE;
    }
  });
}

}  // namespace engine
