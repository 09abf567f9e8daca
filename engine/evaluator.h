#pragma once
// The reference evaluator of a Parser Tree.
#include <cstdint>

#include "engine/parse_node.h"

namespace engine {

// 1 and the value in result when the tree has a value at the point (x, y); 0 otherwise
// (result untouched). Allocates nothing and reads nothing but its arguments.
std::int16_t evaluate_tree(const ParseNode* node, double x, double y, double& result);

}  // namespace engine
