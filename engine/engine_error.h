#pragma once
// Why a line was refused: the code a parse gives back with its result, or a caller's own
// reason (codes 2 and 4).
#include <cstdint>

namespace engine {

enum EngineError : std::uint8_t {
  ERR_SYNTAX = 1,
  ERR_PERMANENT_COMPUTING = 2,
  ERR_UNBALANCED_PARENTHESES = 3,
  ERR_NO_INPUT = 4,
  ERR_UNRECOGNIZED_SYMBOL = 6,
};

}  // namespace engine
