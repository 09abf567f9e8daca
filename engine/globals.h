#pragma once
// The engine's globals: why the last line was refused, the point being evaluated, and
// the Smart Decimal switch.
#include <cstdint>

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

}  // namespace engine
