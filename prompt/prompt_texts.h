#pragma once
// Where the two programs' prompts differ: their words, and whether a message waits for a
// key. Chosen by the program variant.
#include "engine/variant.h"

namespace prompt {

struct PromptTexts {
  const char* not_expected;       // leads the fault line
  const char* buffer_cleaned;     // after "blast"
  const char* smart_decimal_on;   // after "switchdecimal"
  const char* smart_decimal_off;
  const char* cleaning_buffer;    // the history released on leaving
  const char* parsed;             // once a line has parsed
  bool key_after_message;         // blast and switchdecimal wait for a key, then the screen anew
  bool commands_keep_initial_text;  // switchdecimal and a blank line keep what the next edit starts from
};

// The texts of the program variant.
const PromptTexts& prompt_texts(engine::Variant variant);

}  // namespace prompt
