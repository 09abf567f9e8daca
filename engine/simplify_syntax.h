#pragma once
// Simplify Syntax: a fresh Parser Tree rewritten in place so that the formula shows fewer
// nested structures (one fraction for a chain of divisions, minus signs moved out).
#include <cstdint>
#include <memory>

#include "engine/parse_node.h"
#include "engine/variant.h"

namespace engine {

// Rewrites the tree held in place, to the extent the variant takes it (the plotter only
// joins powers); returns the kind the node had when the call began.
std::int16_t simplify_syntax(std::unique_ptr<ParseNode>& place, Variant variant);

}  // namespace engine
