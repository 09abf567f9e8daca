/*
 * Finds the message for an error code; the returned pointer refers to static data and stays valid.
 */
#include "engine/error_messages.h"

#include "engine/engine_error.h"

namespace engine {
namespace {

struct CodedMessage {
  std::uint8_t code;
  ErrorMessage message;
};

// "Syntax Error." puts 13 characters after 33 blanks, leaving 32 to fill the row of 78.
constexpr CodedMessage WORKBENCH_MESSAGES[] = {
    {ERR_SYNTAX, {"Syntax Error.", 33}},
    {ERR_PERMANENT_COMPUTING, {"Permanent Computing Error.", 27}},
    {ERR_UNBALANCED_PARENTHESES, {"Unbalanced Parentheses Error.", 26}},
    {ERR_NO_INPUT, {"Input Any Valid Expression, Please.", 22}},
    {ERR_UNRECOGNIZED_SYMBOL, {"Misplaced or Unrecognized Symbol(s).", 23}},
};
constexpr ErrorMessage PLOTTER_UNRECOGNIZED = {"Unrecognized Symbol(s).", 29};

}  // namespace

const ErrorMessage* error_message(std::uint8_t code, Variant variant) {
  // Tested before the table, whose own row for this code would otherwise match.
  if (code == ERR_UNRECOGNIZED_SYMBOL && variant == Variant::Plotter) return &PLOTTER_UNRECOGNIZED;
  for (const CodedMessage& coded : WORKBENCH_MESSAGES) {
    if (coded.code == code) return &coded.message;
  }
  return nullptr;
}

}  // namespace engine
