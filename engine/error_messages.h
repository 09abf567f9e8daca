#pragma once
// Why an entered line was refused, in words: the message of each error code as the error
// box frames it and the script modes print it.
#include <cstdint>

#include "engine/variant.h"

namespace engine {

struct ErrorMessage {
  const char* text;
  int blanks_before;  // where the text starts in the error box's row; the blanks after fill it to 78
};

// The message for code in the program variant; nullptr for a code without one.
const ErrorMessage* error_message(std::uint8_t code, Variant variant);

}  // namespace engine
