#pragma once
// The Parser Tree: the engine's internal form of an expression.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/tree_release.h"

namespace engine {

struct ParseNode {
  std::int16_t has_variable = 0;  // 1 when the subtree holds x or y
  std::int16_t kind = 0;          // a TokenKind
  double value = 0.0;             // for pi, e and values: the number
  std::string text;               // literal text or display name; empty once the Output Tree took it
  std::unique_ptr<ParseNode> left;
  std::unique_ptr<ParseNode> right;

  ~ParseNode() { release_children(*this); }  // iterative, so a deep tree cannot overflow the stack
};

// Releases every node of the tree, children before parents, and empties the link.
inline void free_parse_tree(std::unique_ptr<ParseNode>& root) { release_tree(std::move(root)); }

}  // namespace engine
