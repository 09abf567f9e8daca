#pragma once
// Folding: every part of a Parser Tree without x and y computed once.
#include <cstdint>
#include <memory>

#include "engine/parse_node.h"

namespace engine {

// Collapses every subtree without x and y into one value node. 0 when one cannot be computed.
std::int16_t fold_constants(std::unique_ptr<ParseNode>& root);

}  // namespace engine
