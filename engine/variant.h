#pragma once
// The two programs share one engine; the few places where they differ take the program's
// variant with the call. Each program keeps its own in its run, with its own start value of
// the Smart Decimal switch: the engine holds neither.
#include <cstddef>

namespace engine {

enum class Variant { Workbench, Plotter };

// What a parse reads besides the line.
struct ParseOptions {
  bool smart_decimal = false;  // decimal literals as integer-plus-fraction subtrees
  Variant variant = Variant::Workbench;
};

// Longest line the line editor accepts in the program (engine/line_limits.h).
std::size_t longest_input_line(Variant variant);

}  // namespace engine
