#include "engine/register_program.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/evaluation_rules.h"
#include "engine/token_kind.h"

namespace engine {
namespace {

// Operations of one operand, by kind; the others are the binary kinds and the leaves.
std::optional<Op> unary_op(int kind) {
  switch (kind) {
    case KIND_MINUS: return Op::Neg;
    case KIND_ABS: return Op::Abs;
    case KIND_ACOS: return Op::Acos;
    case KIND_ASIN: return Op::Asin;
    case KIND_ATAN: return Op::Atan;
    case KIND_COSH: return Op::Cosh;
    case KIND_COS: return Op::Cos;
    case KIND_EXP: return Op::Exp;
    case KIND_LN: return Op::Ln;
    case KIND_LOG: return Op::Log;
    case KIND_SINH: return Op::Sinh;
    case KIND_SIN: return Op::Sin;
    case KIND_SQRT: return Op::Sqrt;
    case KIND_TANH: return Op::Tanh;
    case KIND_TAN: return Op::Tan;
    case KIND_CEIL: return Op::Ceil;
    case KIND_FLOOR: return Op::Floor;
    case KIND_SIGN: return Op::Sign;
    default: return std::nullopt;
  }
}

std::optional<Op> binary_op(int kind) {
  switch (kind) {
    case KIND_ADD: return Op::Add;
    case KIND_SUB: return Op::Sub;
    case KIND_MUL: return Op::Mul;
    case KIND_DIV: return Op::Div;
    case KIND_POW: return Op::Pow;
    default: return std::nullopt;
  }
}

bool is_leaf(int kind) { return kind >= KIND_PI && kind <= KIND_VALUE; }
bool is_constant_leaf(int kind) { return kind == KIND_PI || kind == KIND_E || kind == KIND_VALUE; }
bool is_passed_through(int kind) { return kind == KIND_PLUS || kind == KIND_GROUP; }

// The operands a kind needs, exactly: anything else is a tree we do not translate.
bool has_its_operands(const ParseNode& node) {
  const bool left = node.left != nullptr;
  const bool right = node.right != nullptr;
  if (binary_op(node.kind)) return left && right;
  if (unary_op(node.kind) || is_passed_through(node.kind)) return left && !right;
  return is_leaf(node.kind) && !left && !right;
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
    const std::uint32_t left = lower(node->left.get());
    if (std::optional<Op> op = unary_op(node->kind)) return emit(*op, left, 0);
    if (node->kind == KIND_POW && squares_its_base(*node)) return emit(Op::Square, left, 0);
    if (node->kind == KIND_DIV) {
      if (std::optional<double> reciprocal = exact_reciprocal(*node->right))
        return emit(Op::Mul, left, constants_.at(bits_of(*reciprocal)));
    }
    return emit(*binary_op(node->kind), left, lower(node->right.get()));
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

  std::uint32_t emit(Op op, std::uint32_t left, std::uint32_t right) {
    const auto key = std::make_tuple(op, left, right);
    auto seen = computed_.find(key);
    if (seen != computed_.end()) return seen->second;
    const std::uint32_t target = program_.register_count++;
    program_.code.push_back(Instruction{op, target, left, right});
    computed_[key] = target;
    return target;
  }

  RegisterProgram program_;
  std::map<std::uint64_t, std::uint32_t> constants_;
  std::map<std::tuple<Op, std::uint32_t, std::uint32_t>, std::uint32_t> computed_;
};

}  // namespace

std::optional<RegisterProgram> lower_tree(const ParseNode* root) {
  Lowering lowering;
  if (!root || !lowering.collect_constants(root)) return std::nullopt;
  lowering.start_code();
  const std::uint32_t result = lowering.lower(root);
  return lowering.finish(result);
}

LoadedProgram::LoadedProgram(RegisterProgram lowered)
    : program(std::move(lowered)), registers(program.register_count) {
  std::copy(program.constants.begin(), program.constants.end(), registers.begin() + FIRST_CONSTANT);
}

// The same operations as evaluate_tree, on registers instead of a recursive walk.
int run_register_program(const void* loaded, double x, double y, double* result) {
  // The registers are scratch space; the program itself is only read.
  LoadedProgram& self = *const_cast<LoadedProgram*>(static_cast<const LoadedProgram*>(loaded));
  const RegisterProgram& program = self.program;
  double* const registers = self.registers.data();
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
        if (division_fails(r)) return 0;
        t = l / r;
        break;
      case Op::Pow: t = std::pow(l, r); break;
      case Op::Square: t = l * l; break;
      case Op::Neg: t = -l; break;
      case Op::Abs: t = std::fabs(l); break;
      case Op::Acos:
        if (arc_fails(l)) return 0;
        t = std::acos(l);
        break;
      case Op::Asin:
        if (arc_fails(l)) return 0;
        t = std::asin(l);
        break;
      case Op::Atan: t = std::atan(l); break;
      case Op::Cosh: t = std::cosh(l); break;
      case Op::Cos: t = std::cos(l); break;
      case Op::Exp: t = std::exp(l); break;
      case Op::Ln:
        if (logarithm_fails(l)) return 0;
        t = std::log(l);
        break;
      case Op::Log:
        if (logarithm_fails(l)) return 0;
        t = std::log10(l);
        break;
      case Op::Sinh: t = std::sinh(l); break;
      case Op::Sin: t = std::sin(l); break;
      case Op::Sqrt:
        if (root_fails(l)) return 0;
        t = std::sqrt(l);
        break;
      case Op::Tanh: t = std::tanh(l); break;
      case Op::Tan: t = std::tan(l); break;
      case Op::Ceil: t = std::ceil(l); break;
      case Op::Floor: t = std::floor(l); break;
      case Op::Sign: t = sign_value(l); break;
    }
  }
  *result = registers[program.result];
  return 1;
}

}  // namespace engine
