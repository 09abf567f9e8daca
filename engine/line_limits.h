#pragma once
// How long a typed line may be, and the buffers that carry one: every line buffer,
// from the editor through the parser to the formula stage, and every buffer a single
// text (a recalled history entry, an answer, a piece of a settings file) is copied into.
#include <cstddef>

namespace engine {

// The longest line anywhere: what the workbench's editor accepts, the longest history
// entry, a piece of a settings file line, a selection written back as a line.
constexpr std::size_t LONGEST_LINE = 254;
// The plotter's editor stops earlier.
constexpr std::size_t PLOTTER_LONGEST_LINE = 127;

// A buffer for the longest line and its NUL.
constexpr int TEXT_BUFFER_SIZE = LONGEST_LINE + 1;
// Every line buffer handed to the parser (at most 255 characters and a NUL).
constexpr int LINE_BUFFER_SIZE = 256;

}  // namespace engine
