#include "engine/parse_node.h"

namespace engine {
namespace {

// Releases a subtree without recursion and without allocating: a left child is
// rotated up until the top node has none, then that node goes and its right child
// takes its place. Every node is deleted with both links already empty.
void release_subtree(std::unique_ptr<ParseNode> top) {
  while (top) {
    if (top->left) {
      std::unique_ptr<ParseNode> child = std::move(top->left);
      top->left = std::move(child->right);
      child->right = std::move(top);
      top = std::move(child);
    } else {
      top = std::move(top->right);
    }
  }
}

}  // namespace

ParseNode::~ParseNode() {
  release_subtree(std::move(left));
  release_subtree(std::move(right));
}

void free_parse_tree(std::unique_ptr<ParseNode>& root) { release_subtree(std::move(root)); }

}  // namespace engine
