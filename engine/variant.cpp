/*
 * Holds one process-wide choice of program, Workbench until set_program_variant changes it; later
 * queries read it anew on each call.
 */
#include "engine/variant.h"

#include "engine/line_limits.h"

namespace engine {
namespace {

Variant current_variant = Variant::Workbench;

}  // namespace

void set_program_variant(Variant variant) {
  current_variant = variant;
}

Variant program_variant() { return current_variant; }

std::size_t longest_input_line() {
  return current_variant == Variant::Workbench ? LONGEST_LINE : PLOTTER_LONGEST_LINE;
}

}  // namespace engine
