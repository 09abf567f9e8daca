#pragma once
// The names of the token kinds, as the parser reads them and as the formula shows them.
// The kinds and their rows are the table of engine/operations.h.
#include "engine/operations.h"
#include "engine/variant.h"

namespace engine {

// Text the parser recognises for a kind (lower case).
const char* source_name(int kind);
// Text the formula display shows for a kind in the program variant.
const char* display_name(int kind, Variant variant);
// Decimal text of the constants pi and e.
const char* constant_text(int kind);

}  // namespace engine
