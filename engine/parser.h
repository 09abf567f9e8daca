#pragma once
// The parser: a line of the expression language into a Parser Tree.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/line_limits.h"
#include "engine/parse_node.h"
#include "engine/variant.h"

namespace engine {

// What a parse gives back: the tree, or why and where the line was refused.
struct ParseResult {
  std::int16_t parsed = 0;          // 1 when the whole line was read into root
  std::unique_ptr<ParseNode> root;  // empty when refused
  std::uint8_t error = 0;           // the EngineError of a refusal; 0 when parsed
  std::size_t position = 0;         // 0-based, in the lengthened line: where the parse stopped
};

// Parses the NUL-terminated line held in a buffer of LINE_BUFFER_SIZE characters, with the
// options given. Parsed, the position is the line's end. Implicit multiplication signs are
// inserted into the caller's line, and the position counts them.
ParseResult parse_expression(char* line, const ParseOptions& options);

}  // namespace engine
