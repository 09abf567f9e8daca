/*
 * Picks the longest input line a program accepts from its variant.
 */
#include "engine/variant.h"

#include "engine/line_limits.h"

namespace engine {

std::size_t longest_input_line(Variant variant) {
  return variant == Variant::Workbench ? LONGEST_LINE : PLOTTER_LONGEST_LINE;
}

}  // namespace engine
