/*
 * Prepares a script's expression as the first stage of a line and has its derivatives added after
 * it, reporting a refusal on standard error.
 */
#include "workbench/derived_script.h"

#include <cstdio>

#include "engine/engine_error.h"
#include "engine/error_messages.h"
#include "workbench/eval_command.h"

namespace workbench {

// On a refusal the variable keeps its old value.
bool read_variable(const std::string& text, engine::TokenKind& variable) {
  if (text != "x" && text != "y") return false;
  variable = text == "x" ? engine::KIND_X : engine::KIND_Y;
  return true;
}

bool prepare_derived(const std::string& text, const std::string& lead, bool smart_decimal,
                     const Derivation& derivation, DerivedLine& line) {
  line.stages.emplace_back();
  if (!prepare_for_script(text, lead, smart_decimal, line.stages.back())) {
    // Takes the stage added above away again, so a refused expression leaves no stage behind.
    line.stages.clear();
    return false;
  }
  if (prompt::add_derivatives(line, derivation)) return true;
  std::fprintf(stderr, "%s%s\n", lead.c_str(), engine::error_message(engine::ERR_PERMANENT_COMPUTING, engine::Variant::Workbench)->text);
  return false;
}

}  // namespace workbench
