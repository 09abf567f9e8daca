#pragma once
// The parser: a line of the expression language into a Parser Tree.
#include <cstdint>
#include <memory>

#include "engine/line_limits.h"
#include "engine/parse_node.h"

namespace engine {

// Parses the NUL-terminated line held in a buffer of LINE_BUFFER_SIZE characters.
// Returns 1 on success with the tree in root and fault at the terminator; 0 on failure
// with root empty, engine_error set and fault where the parse stopped. Implicit
// multiplication signs are inserted into the caller's line.
std::int16_t parse_expression(std::unique_ptr<ParseNode>& root, char* line, char*& fault);

}  // namespace engine
