#pragma once
// Reading a number literal where the parser expects a primary.
#include "engine/node_stack.h"
#include "engine/variant.h"

namespace engine {

// The cursor stands at a digit or a ".". Pushes the literal's value node, or with
// smart_decimal (the Smart Decimal Handler on) its integer-plus-fraction subtree, and moves the
// cursor past it. A lone "." pushes nothing: false, with the cursor just after it.
bool read_number_literal(char*& cursor, NodeStack& stack, bool smart_decimal);

}  // namespace engine
