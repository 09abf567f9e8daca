#pragma once
// The expression language as one table: a row per node kind with what the parser reads,
// what the formula shows, how the kind is written, what the register program does for it,
// the library function that computes it, its "no value" rule and, for a function, its
// derivative. The parser, the node stack, the tree walk, the register program, the code
// generator and the typesetter read these rows; only + - * / ^, the square, the sign and
// abs are computed by hand.
//
// A new function of one operand is one row (with its enumerator) at the end of the table.
// A function of two operands is no row: the comma is the thousands separator in numbers,
// so atan2(1,2) reads as atan(2)*12 today, and a second operand would need new syntax.
#include <math.h>

#include <cstdint>
#include <iterator>
#include <optional>

namespace engine {

// Order matters: the rows below are indexed by it, the parser tries the prefix names in
// this order (cosh before cos, sinh before sin, tanh before tan), and the rewrite rules and
// the grammar's levels compare kinds by number (+ - * / ^ are 1 to 5). So a new kind goes
// at the end, and the numbers here never change.
enum TokenKind : std::int16_t {
  KIND_PLACEHOLDER = 0,
  KIND_ADD = 1,
  KIND_SUB = 2,
  KIND_MUL = 3,
  KIND_DIV = 4,
  KIND_POW = 5,
  KIND_PLUS = 6,
  KIND_MINUS = 7,
  KIND_ABS = 8,
  KIND_ACOS = 9,
  KIND_ASIN = 10,
  KIND_ATAN = 11,
  KIND_COSH = 12,
  KIND_COS = 13,
  KIND_EXP = 14,
  KIND_LN = 15,
  KIND_LOG = 16,
  KIND_SINH = 17,
  KIND_SIN = 18,
  KIND_SQRT = 19,
  KIND_TANH = 20,
  KIND_TAN = 21,
  KIND_CEIL = 22,
  KIND_FLOOR = 23,
  KIND_SIGN = 24,
  KIND_PI = 25,
  KIND_E = 26,
  KIND_X = 27,
  KIND_Y = 28,
  KIND_VALUE = 29,
  KIND_GROUP = 30,
};

// How a kind is written in a line, which also fixes its operands.
enum class Syntax : std::uint8_t {
  Internal,  // made by the engine, never read by name: the placeholder and number values
  Infix,     // between its two operands; the grammar's levels place each by hand
  Sign,      // before its one operand: + and -
  Function,  // its name, then its one operand
  Constant,  // pi and e
  Variable,  // x and y
  Group,     // "(" one operand ")"
};

constexpr int operand_count(Syntax syntax) {
  switch (syntax) {
    case Syntax::Infix: return 2;
    case Syntax::Sign:
    case Syntax::Function:
    case Syntax::Group: return 1;
    default: return 0;
  }
}

// When a kind has no value although its operands have one (evaluation_rules.h says how).
enum class NoValue : std::uint8_t { Never, Division, Arc, Logarithm, Root };

// The register program's operations. Square is x^2 (evaluation_rules.h); Call is the
// library function of the instruction's kind, after its "no value" rule.
enum class Op : std::uint8_t { Add, Sub, Mul, Div, Pow, Square, Neg, Abs, Sign, Call };

using Library = double (*)(double);

// A function of the C library, or none. Only a function makes one given, so a given one
// is never null (a check on the pointer itself would not be a constant expression).
struct LibraryFunction {
  constexpr LibraryFunction() = default;
  constexpr LibraryFunction(double (&function)(double)) : call(&function), given(true) {}
  Library call = nullptr;
  bool given = false;
};

struct Operation {
  TokenKind kind;
  const char* source_name;   // what the parser reads (lower case)
  const char* display_name;  // what the formula shows; "?" is the multiplication dot, "$" pi
  Syntax syntax;
  std::optional<Op> op = std::nullopt;  // none: a leaf, or the kind passes its operand on
  LibraryFunction function = {};        // the one Op::Call runs
  NoValue no_value = NoValue::Never;
  bool drawn_by_shape = false;  // the plotter draws it without its name
  // A function's derivative, written in the language with x standing for its operand; the
  // chain rule (derivative.cpp) puts the operand in and multiplies by its own derivative.
  const char* derivative = nullptr;
};

// Indexed by TokenKind. The functions are the double overloads of the C library, which
// every form of evaluation calls alike.
inline constexpr Operation OPERATIONS[] = {
    {KIND_PLACEHOLDER, "<hack>", "<hack>", Syntax::Internal},
    {KIND_ADD, "+", "+", Syntax::Infix, Op::Add},
    {KIND_SUB, "-", "-", Syntax::Infix, Op::Sub},
    {KIND_MUL, "*", "?", Syntax::Infix, Op::Mul},
    {KIND_DIV, "/", "/", Syntax::Infix, Op::Div, {}, NoValue::Division, true},
    {KIND_POW, "^", "^", Syntax::Infix, Op::Pow, {}, NoValue::Never, true},
    {KIND_PLUS, "+", "+", Syntax::Sign},
    {KIND_MINUS, "-", "-", Syntax::Sign, Op::Neg},
    {KIND_ABS, "abs", "ABS", Syntax::Function, Op::Abs, {}, NoValue::Never, true, "sign(x)"},
    {KIND_ACOS, "acos", "ACOS", Syntax::Function, Op::Call, ::acos, NoValue::Arc, false, "-1/sqrt(1-x^2)"},
    {KIND_ASIN, "asin", "ASIN", Syntax::Function, Op::Call, ::asin, NoValue::Arc, false, "1/sqrt(1-x^2)"},
    {KIND_ATAN, "atan", "ATAN", Syntax::Function, Op::Call, ::atan, NoValue::Never, false, "1/(1+x^2)"},
    {KIND_COSH, "cosh", "COSH", Syntax::Function, Op::Call, ::cosh, NoValue::Never, false, "sinh(x)"},
    {KIND_COS, "cos", "COS", Syntax::Function, Op::Call, ::cos, NoValue::Never, false, "-sin(x)"},
    {KIND_EXP, "exp", "EXP", Syntax::Function, Op::Call, ::exp, NoValue::Never, false, "exp(x)"},
    {KIND_LN, "ln", "LN", Syntax::Function, Op::Call, ::log, NoValue::Logarithm, false, "1/x"},
    {KIND_LOG, "log", "LOG", Syntax::Function, Op::Call, ::log10, NoValue::Logarithm, false, "1/(x*ln(10))"},
    {KIND_SINH, "sinh", "SINH", Syntax::Function, Op::Call, ::sinh, NoValue::Never, false, "cosh(x)"},
    {KIND_SIN, "sin", "SIN", Syntax::Function, Op::Call, ::sin, NoValue::Never, false, "cos(x)"},
    {KIND_SQRT, "sqrt", "SQRT", Syntax::Function, Op::Call, ::sqrt, NoValue::Root, true, "1/(2*sqrt(x))"},
    {KIND_TANH, "tanh", "TANH", Syntax::Function, Op::Call, ::tanh, NoValue::Never, false, "1/cosh(x)^2"},
    {KIND_TAN, "tan", "TAN", Syntax::Function, Op::Call, ::tan, NoValue::Never, false, "1/cos(x)^2"},
    {KIND_CEIL, "ceil", "CEIL", Syntax::Function, Op::Call, ::ceil, NoValue::Never, false, "0"},
    {KIND_FLOOR, "floor", "FLOOR", Syntax::Function, Op::Call, ::floor, NoValue::Never, false, "0"},
    {KIND_SIGN, "sign", "SIGN", Syntax::Function, Op::Sign, {}, NoValue::Never, false, "0"},
    {KIND_PI, "pi", "$", Syntax::Constant},
    {KIND_E, "e", "e", Syntax::Constant},
    {KIND_X, "x", "X", Syntax::Variable},
    {KIND_Y, "y", "Y", Syntax::Variable},
    {KIND_VALUE, "<value>", "<value>", Syntax::Internal},
    {KIND_GROUP, "(", "(", Syntax::Group},
};

constexpr int KIND_COUNT = static_cast<int>(std::size(OPERATIONS));

// The row of a kind, or null for a number no row has.
constexpr const Operation* find_operation(int kind) {
  return kind >= 0 && kind < KIND_COUNT ? &OPERATIONS[kind] : nullptr;
}

constexpr Syntax syntax_of(int kind) {
  const Operation* row = find_operation(kind);
  return row ? row->syntax : Syntax::Internal;
}

constexpr bool is_prefix(Syntax syntax) { return syntax == Syntax::Sign || syntax == Syntax::Function; }

namespace table_checks {

constexpr bool rows_follow_the_numbering() {
  for (int kind = 0; kind < KIND_COUNT; ++kind)
    if (OPERATIONS[kind].kind != kind) return false;
  return true;
}

// A call needs its function, and only a function of one operand has one; every function
// computes something.
constexpr bool calls_have_their_function() {
  for (const Operation& row : OPERATIONS) {
    const bool calls = row.op == Op::Call;
    if (calls != row.function.given) return false;
    if (calls && row.syntax != Syntax::Function) return false;
    if (row.syntax == Syntax::Function && !row.op) return false;
  }
  return true;
}

constexpr bool begins_with(const char* text, const char* name) {
  for (; *name; ++text, ++name)
    if (*text != *name) return false;
  return true;
}

// The parser takes the first prefix name that begins the text: a name that begins with an
// earlier one (cosh after cos) would never be read.
constexpr bool every_prefix_name_is_read() {
  for (int later = 0; later < KIND_COUNT; ++later) {
    if (!is_prefix(OPERATIONS[later].syntax)) continue;
    for (int earlier = 0; earlier < later; ++earlier) {
      if (is_prefix(OPERATIONS[earlier].syntax) &&
          begins_with(OPERATIONS[later].source_name, OPERATIONS[earlier].source_name))
        return false;
    }
  }
  return true;
}

// Only a function has a derivative of its own in the table; the others follow the sum,
// product, quotient and power rules.
constexpr bool functions_have_their_derivative() {
  for (const Operation& row : OPERATIONS)
    if ((row.syntax == Syntax::Function) != (row.derivative != nullptr)) return false;
  return true;
}

static_assert(rows_follow_the_numbering(), "OPERATIONS is indexed by TokenKind");
static_assert(calls_have_their_function(), "a Call row needs its library function");
static_assert(every_prefix_name_is_read(), "put a longer name before the name it begins with");
static_assert(functions_have_their_derivative(), "a function row needs its derivative");

}  // namespace table_checks

}  // namespace engine
