/*
 * Builds the plain-text report of a refusal: the message, then the line with carets placed under
 * the run that fault_run_end measures.
 */
#include "engine/refusal_text.h"

#include <cstring>

#include "engine/error_messages.h"
#include "engine/engine_error.h"

namespace engine {

const char* fault_run_end(const char* fault) {
  // Starts past fault, so a fault on an operator still marks one character: ")" in "2*)+3" gives a
  // run of 1.
  const char* end = fault + 1;
  // Codes 40 to 47 are ( ) * + , - . /
  while (*end != '\0' && !(*end >= '(' && *end <= '/') && *end != '^') ++end;
  return end;
}

std::string refusal_text(const char* line, const char* fault, std::uint8_t error, Variant variant) {
  const ErrorMessage* message = error_message(error, variant);
  std::string text = message ? std::string(message->text) + "\n" : std::string();
  if (fault == nullptr || *fault == '\0' || error == ERR_UNBALANCED_PARENTHESES) return text;
  const std::string prefix = "Not expected: ";
  text += prefix + line + ".\n";
  // The prefix is 14 characters, so a fault at offset 2 gets 16 blanks.
  const std::size_t before = prefix.size() + static_cast<std::size_t>(fault - line);
  const std::size_t run = static_cast<std::size_t>(fault_run_end(fault) - fault);
  return text + std::string(before, ' ') + std::string(run, '^') + "\n";
}

}  // namespace engine
