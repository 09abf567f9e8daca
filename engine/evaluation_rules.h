#pragma once
// The rules every way of evaluating a folded tree shares, so that the tree walk, the
// register program and the generated code give the same bits and the same "no value".
#include "engine/operations.h"
#include "engine/parse_node.h"

namespace engine {

// x^2 is the correctly rounded square, one multiplication; pow(a, 2) may be one unit off.
// Only a constant exponent of exactly 2 counts; every other power goes to std::pow.
inline bool squares_its_base(const ParseNode& power) {
  const ParseNode* exponent = power.right.get();
  return exponent && exponent->kind == KIND_VALUE && exponent->value == 2.0;
}

// The comparisons are written to be false for NaN: NaN fails division and the arc
// functions and passes the logarithms and the square root.
inline bool division_fails(double divisor) { return divisor == 0.0 || divisor != divisor; }
inline bool arc_fails(double l) { return !(l <= 1.0 && l >= -1.0); }
inline bool logarithm_fails(double l) { return l <= 0.0; }
inline bool root_fails(double l) { return l < 0.0; }

// The rule of a row of the operation table, for the operand l (the divisor for a division).
inline bool has_no_value(NoValue rule, double l) {
  switch (rule) {
    case NoValue::Never: return false;
    case NoValue::Division: return division_fails(l);
    case NoValue::Arc: return arc_fails(l);
    case NoValue::Logarithm: return logarithm_fails(l);
    case NoValue::Root: return root_fails(l);
  }
  return false;
}

// 1 for NaN, and 0 (not -0) for -0.
inline double sign_value(double l) { return l == 0.0 ? 0.0 : (l < 0.0 ? -1.0 : 1.0); }

}  // namespace engine
