#pragma once
// Where a refused line went wrong: the run of characters the fault line highlights, and
// the same as plain text lines for scripts.
#include <cstdint>
#include <string>

#include "engine/variant.h"

namespace engine {

// The end of the run of characters that the fault line highlights from fault (a character,
// not the terminator): the next operator, parenthesis, comma or point, or the line's end.
const char* fault_run_end(const char* fault);

// Why a line was refused, as plain text lines for a script: the error box's message, then
// for a fault inside the line "Not expected: " and the line, with carets under the run the
// console highlights. fault may be nullptr (nothing was parsed). error is the EngineError.
std::string refusal_text(const char* line, const char* fault, std::uint8_t error, Variant variant);

}  // namespace engine
