#pragma once
// Token kinds and their name tables. The numbering is fixed: the parser scans the
// tables by ranges of kinds, and the rewrite rules compare kinds by order.
#include <cstdint>

namespace engine {

// Order matters: SourceNames, DisplayNames and every range test depend on it.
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

constexpr int KIND_COUNT = 31;

// Text the parser recognises for a kind (lower case).
const char* source_name(int kind);
// Text the formula display shows for a kind; depends on the program variant.
const char* display_name(int kind);
// Decimal text of the constants pi (kind 25) and e (kind 26).
const char* constant_text(int kind);

}  // namespace engine
