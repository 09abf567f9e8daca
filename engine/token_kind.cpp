#include "engine/token_kind.h"

#include "engine/variant.h"

namespace engine {
namespace {

// Indexed by TokenKind; keep in the order of the enumeration.
constexpr const char* SourceNames[KIND_COUNT] = {
    "<hack>", "+",    "-",    "*",    "/",     "^",    "+",     "-",      "abs",  "acos", "asin",
    "atan",   "cosh", "cos",  "exp",  "ln",    "log",  "sinh",  "sin",    "sqrt", "tanh", "tan",
    "ceil",   "floor", "sign", "pi",  "e",     "x",    "y",     "<value>", "(",
};

// Indexed by TokenKind; "?" is drawn as the multiplication dot and "$" as pi.
constexpr const char* DisplayNames[KIND_COUNT] = {
    "<hack>", "+",    "-",    "?",    "/",     "^",    "+",     "-",      "ABS",  "ACOS", "ASIN",
    "ATAN",   "COSH", "COS",  "EXP",  "LN",    "LOG",  "SINH",  "SIN",    "SQRT", "TANH", "TAN",
    "CEIL",   "FLOOR", "SIGN", "$",   "e",     "X",    "Y",     "<value>", "(",
};

// The plotter's display draws division, power, abs and sqrt by shape alone.
constexpr const char* PLOTTER_SHAPE_NAME = "<none>";

bool drawn_by_shape(int kind) {
  return kind == KIND_DIV || kind == KIND_POW || kind == KIND_ABS || kind == KIND_SQRT;
}

}  // namespace

const char* source_name(int kind) { return SourceNames[kind]; }

const char* display_name(int kind) {
  if (program_variant() == Variant::Plotter && drawn_by_shape(kind)) return PLOTTER_SHAPE_NAME;
  return DisplayNames[kind];
}

const char* constant_text(int kind) { return kind == KIND_PI ? "3.141592654" : "2.718281828"; }

}  // namespace engine
