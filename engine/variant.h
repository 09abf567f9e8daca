#pragma once
// The two programs share one engine; the few places where they differ read this
// setting, which each program chooses once at start. It sets nothing else: the start
// value of smart_decimal is each program's own choice as well.
#include <cstddef>

namespace engine {

enum class Variant { Workbench, Plotter };

void set_program_variant(Variant variant);
Variant program_variant();

// Longest line the line editor accepts in the chosen program (engine/line_limits.h).
std::size_t longest_input_line();

}  // namespace engine
