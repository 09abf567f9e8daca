#pragma once
// The expression engine: parse once, fold the constants once, evaluate many times.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/line_limits.h"
#include "engine/parse_node.h"
#include "engine/token_kind.h"
#include "engine/variant.h"

namespace engine {

// Why a line was refused (or a caller's own reason, codes 2 and 4).
enum EngineError : std::uint8_t {
  ERR_SYNTAX = 1,
  ERR_PERMANENT_COMPUTING = 2,
  ERR_UNBALANCED_PARENTHESES = 3,
  ERR_NO_INPUT = 4,
  ERR_UNRECOGNIZED_SYMBOL = 6,
};

extern std::uint8_t engine_error;
extern double current_x;
extern double current_y;
extern std::int16_t smart_decimal;

// Parses the NUL-terminated line held in a buffer of LINE_BUFFER_SIZE characters.
// Returns 1 on success with the tree in root and fault at the terminator; 0 on failure
// with root empty, engine_error set and fault where the parse stopped. Implicit
// multiplication signs are inserted into the caller's line.
std::int16_t parse_expression(std::unique_ptr<ParseNode>& root, char* line, char*& fault);

// 1 and the value in result when the tree has a value at current_x, current_y; 0 otherwise
// (result untouched). Allocates nothing.
std::int16_t evaluate_tree(const ParseNode* node, double& result);

// Collapses every subtree without x and y into one value node. 0 when one cannot be computed.
std::int16_t fold_constants(std::unique_ptr<ParseNode>& root);

// Rewrites the tree held in place; returns the kind the node had when the call began.
std::int16_t simplify_syntax(std::unique_ptr<ParseNode>& place);

// Number text of a decimal literal: integer, numerator and denominator texts (buffers of 64).
void decimal_to_fraction(char* literal, char* integer_text, char* numerator_text, char* denominator_text);
std::int32_t gcd(std::int32_t a, std::int32_t b);
void reduce_fraction(std::int32_t& numerator, std::int32_t& denominator);

// The red boxed message for engine_error, with a bell, at the console's cursor.
void show_engine_error();
// The text of that message; nullptr for a code the box has no message row for.
const char* engine_error_text();

// The end of the run of characters that the fault line highlights from fault (a character,
// not the terminator): the next operator, parenthesis, comma or point, or the line's end.
const char* fault_run_end(const char* fault);

// Why a line was refused, as plain text lines for a script: the error box's message, then
// for a fault inside the line "Not expected: " and the line, with carets under the run the
// console highlights. fault may be nullptr (nothing was parsed).
std::string refusal_text(const char* line, const char* fault);

}  // namespace engine
