#pragma once
// Shared helpers of the engine tests: parse a line into a tree and write a tree as
// fully parenthesised text, so a shape can be compared in one string.
#include <charconv>
#include <cstring>
#include <memory>
#include <string>

#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "engine/parse_node.h"
#include "engine/parser.h"
#include "engine/token_kind.h"
#include "engine/variant.h"

namespace engine_test {

struct Parsed {
  std::int16_t ok = 0;
  std::unique_ptr<engine::ParseNode> root;
  std::string line;  // the line as the parser left it
  long fault = -1;   // offset of the fault position in that line
  int error = 0;     // the refusal's code, 0 when parsed
};

// How the workbench's prompt reads lines at start: what the tests parse with unless told.
inline constexpr engine::ParseOptions WORKBENCH_START{true, engine::Variant::Workbench};
inline constexpr engine::ParseOptions PLOTTER_START{false, engine::Variant::Plotter};

inline Parsed parse(const std::string& text, const engine::ParseOptions& options = WORKBENCH_START) {
  char line[engine::LINE_BUFFER_SIZE] = {};
  std::strncpy(line, text.c_str(), sizeof line - 1);
  Parsed result;
  engine::ParseResult parsed = engine::parse_expression(line, options);
  result.ok = parsed.parsed;
  result.root = std::move(parsed.root);
  result.line = line;
  result.fault = static_cast<long>(parsed.position);
  result.error = parsed.error;
  return result;
}

// A value written shortest, in brackets: how a folded node (which has no text) shows.
inline std::string bracketed(double value) {
  char text[64];
  char* end = std::to_chars(text, text + sizeof text, value).ptr;
  return "[" + std::string(text, end) + "]";
}

// Binary nodes as "(l op r)", one-operand nodes as "name(operand)", leaves by their
// source name, values by their text (or their value when the text has gone).
inline std::string shape(const engine::ParseNode* node) {
  if (!node) return "";
  int kind = node->kind;
  if (kind == engine::KIND_VALUE) return node->text.empty() ? bracketed(node->value) : node->text;
  const int operands = engine::operand_count(engine::syntax_of(kind));
  if (operands == 0) return engine::source_name(kind);
  if (operands == 2) {
    return "(" + shape(node->left.get()) + engine::source_name(kind) + shape(node->right.get()) + ")";
  }
  return std::string(engine::source_name(kind)) + "(" + shape(node->left.get()) + ")";
}

// The tree of a line that must parse; an empty string when it does not.
inline std::string parsed_shape(const std::string& text, const engine::ParseOptions& options = WORKBENCH_START) {
  Parsed p = parse(text, options);
  return p.ok ? shape(p.root.get()) : "";
}

// What building the Output Tree does to the Parser Tree: every text is taken away.
inline void hand_over_texts(engine::ParseNode* node) {
  if (!node) return;
  node->text.clear();
  hand_over_texts(node->left.get());
  hand_over_texts(node->right.get());
}

// Two answers agree when their bits do. A NaN made from two NaNs is one of them, and for
// + and * the C++ compiler picks the operand order of the tree walk: an optimising GCC
// build takes the left one first, as the compiled forms do; in other builds any NaN agrees
// with any NaN.
inline bool same_answer_bits(double a, double b) {
#if defined(__OPTIMIZE__) && !defined(__clang__)
  constexpr bool nan_bits_fixed = true;
#else
  constexpr bool nan_bits_fixed = false;
#endif
  if (!nan_bits_fixed && a != a && b != b) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace engine_test
