#pragma once
// --derive x|y for a script: the line and its derivatives, taken in the order asked, each of
// the one before, so that --derive x --derive y is the mixed second derivative. What the
// script prints (value, text, typeset formula, table) is then the last one's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmdline/option_values.h"
#include "engine/compiled_tree.h"
#include "engine/operations.h"
#include "prompt/expression_stages.h"

namespace workbench {

using Derivation = std::vector<engine::TokenKind>;

// The values --derive takes, as its refusal names them.
constexpr const char* DERIVE_VARIABLES = "x and y";

// "x" or "y".
bool read_variable(const std::string& text, engine::TokenKind& variable);

// --derive's reader: one more derivative.
template <auto FIELD>
bool add_derivative(const std::string& text, cmdline::RecordOf<FIELD>& into) {
  engine::TokenKind variable = engine::KIND_X;
  if (!read_variable(text, variable)) return false;
  (into.*FIELD).push_back(variable);
  return true;
}

// stages.front() is the line as a script reads it, each later stage the derivative of the
// one before it, prepared alike (Output Tree built, constants folded).
struct DerivedLine {
  std::vector<prompt::PreparedExpression> stages;
  prompt::PreparedExpression& shown() { return stages.back(); }
};

// true with line filled in (released by release_derived); false, with the reason on standard
// error after lead as prepare_for_script gives it, when the line or a derivative is refused.
bool prepare_derived(const std::string& text, const std::string& lead, bool smart_decimal,
                     const Derivation& derivation, DerivedLine& line);
void release_derived(DerivedLine& line);

// The stages compiled. A point has the last stage's value only where every stage has a
// value that is a number: a derivative exists only where its function does, though its
// formula may have a value beyond (1/x, the derivative of ln(x), at -1).
class CompiledStages {
 public:
  explicit CompiledStages(const DerivedLine& line);
  std::int16_t evaluate(double x, double y, double& result) const;

 private:
  std::vector<std::unique_ptr<engine::CompiledTree>> stages_;
};

}  // namespace workbench
