#include "typeset/output_node.h"

#include <utility>

namespace typeset {
namespace {

// Frees a tree without recursion and without allocating: rotating every left child up
// turns the tree into a chain along the right links, which is then freed node by node.
void release_chain(std::unique_ptr<OutputNode> node) {
  while (node) {
    if (node->left) {
      std::unique_ptr<OutputNode> pivot = std::move(node->left);
      node->left = std::move(pivot->right);
      pivot->right = std::move(node);
      node = std::move(pivot);
    } else {
      std::unique_ptr<OutputNode> next = std::move(node->right);
      node.reset();  // no children left, so this does not recurse
      node = std::move(next);
    }
  }
}

}  // namespace

OutputNode::~OutputNode() {
  release_chain(std::move(left));
  release_chain(std::move(right));
}

}  // namespace typeset
