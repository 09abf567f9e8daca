#include "engine/variant.h"

namespace engine {
namespace {

Variant current_variant = Variant::Workbench;

}  // namespace

void set_program_variant(Variant variant) {
  current_variant = variant;
}

Variant program_variant() { return current_variant; }

std::size_t longest_input_line() { return current_variant == Variant::Workbench ? 254 : 127; }

}  // namespace engine
