#pragma once
// --derive x|y for a script: the line and its derivatives, taken in the order asked, each of
// the one before, so that --derive x --derive y is the mixed second derivative. What the
// script prints (value, text, typeset formula, table) is then the last one's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmdline/option_values.h"
#include "engine/operations.h"
#include "prompt/derived_stages.h"

namespace workbench {

using prompt::CompiledStages;
using prompt::Derivation;
using prompt::DerivedLine;
using prompt::release_derived;

// The values --derive takes, as its refusal names them.
constexpr const char* DERIVE_VARIABLES = "x or y";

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

// true with line filled in (released by release_derived); false, with the reason on standard
// error after lead as prepare_for_script gives it, when the line or a derivative is refused.
bool prepare_derived(const std::string& text, const std::string& lead, bool smart_decimal,
                     const Derivation& derivation, DerivedLine& line);

}  // namespace workbench
