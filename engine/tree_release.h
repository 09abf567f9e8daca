#pragma once
// Releasing a binary tree of unique_ptr links without recursion and without allocating,
// so that a tree as deep as the longest line cannot overflow the stack. Used by the
// destructors of the Parser Tree's and the Output Tree's nodes.
#include <memory>
#include <utility>

namespace engine {

// A left child is rotated up until the top node has none; then that node goes, its
// right child taking its place. Every node is deleted with both links already empty.
template <class Node>
void release_tree(std::unique_ptr<Node> top) {
  while (top) {
    if (top->left) {
      std::unique_ptr<Node> child = std::move(top->left);
      top->left = std::move(child->right);
      child->right = std::move(top);
      top = std::move(child);
    } else {
      top = std::move(top->right);
    }
  }
}

// The body of a node's destructor: both subtrees, each without recursion.
template <class Node>
void release_children(Node& node) {
  release_tree(std::move(node.left));
  release_tree(std::move(node.right));
}

}  // namespace engine
