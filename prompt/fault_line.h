#pragma once
// "Not expected: " and the refused line, with the run of characters where the parser
// stopped highlighted.
#include "engine/variant.h"

namespace prompt {

// fault points into line, at a character (not at the terminator).
void print_fault_line(const char* line, const char* fault, engine::Variant variant);

}  // namespace prompt
