#include "engine/token_kind.h"

#include "engine/variant.h"

namespace engine {
namespace {

// The plotter's display draws division, power, abs and sqrt by shape alone.
constexpr const char* PLOTTER_SHAPE_NAME = "<none>";

}  // namespace

const char* source_name(int kind) { return OPERATIONS[kind].source_name; }

const char* display_name(int kind, Variant variant) {
  if (variant == Variant::Plotter && OPERATIONS[kind].drawn_by_shape) return PLOTTER_SHAPE_NAME;
  return OPERATIONS[kind].display_name;
}

const char* constant_text(int kind) { return kind == KIND_PI ? "3.141592654" : "2.718281828"; }

}  // namespace engine
