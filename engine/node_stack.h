#pragma once
// The parser's working stack and the two ways it makes nodes. A failed allocation (of a
// node, or of room on the stack) throws std::bad_alloc and leaves the stack as it was, so
// the caller can release it whole; a node that found no room is released.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/parse_node.h"
#include "engine/variant.h"

namespace engine {

struct NodeStack {
  std::vector<std::unique_ptr<ParseNode>> nodes;  // the top last
  Variant variant;                                // whose display names the nodes carry
  explicit NodeStack(Variant program) : variant(program) {}
  NodeStack(const NodeStack&) = delete;
  NodeStack& operator=(const NodeStack&) = delete;
  ~NodeStack();
};

void push_node(NodeStack& stack, std::unique_ptr<ParseNode> node);
// The top node, or an empty link when the stack is empty.
std::unique_ptr<ParseNode> pop_node(NodeStack& stack);
// Releases every node on the stack with its subtree.
void release_stack(NodeStack& stack);

// A node of the given kind: value from the text, text its own copy for a value node
// and the display name of the kind in the variant otherwise, no operands.
std::unique_ptr<ParseNode> new_node(std::int16_t has_variable, std::int16_t kind, const char* text, Variant variant);
// Pops the operands of kind (right, then left, for an infix kind; left only otherwise)
// into a new node of that kind and pushes it.
void push_operator(NodeStack& stack, std::int16_t kind);

}  // namespace engine
