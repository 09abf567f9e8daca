#pragma once
// The reference evaluator of a Parser Tree.
#include <cstdint>

#include "engine/parse_node.h"

namespace engine {

// 1 and the value in result when the tree has a value at current_x, current_y; 0 otherwise
// (result untouched). Allocates nothing.
std::int16_t evaluate_tree(const ParseNode* node, double& result);

}  // namespace engine
