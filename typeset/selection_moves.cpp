/*
 * Moves a selection along child and parent links, with two marks in each node recording which
 * operand was entered last. Nested sums and differences, or nested products, act as one flat
 * chain: a - b + c is the tree (a - b) + c, yet the moves visit a, b and c in turn and skip the
 * inner link. Groups must be stripped and parent links set beforehand. Starting from cleared
 * marks, no move leaves both marks set on one node.
 */
#include "typeset/selection_moves.h"

#include "engine/token_kind.h"

namespace typeset {
namespace {

using namespace engine;

enum class ChainClass { None, Additive, Product };

ChainClass class_of(const OutputNode* node) {
  if (!node) return ChainClass::None;
  if (node->kind == KIND_ADD || node->kind == KIND_SUB) return ChainClass::Additive;
  if (node->kind == KIND_MUL) return ChainClass::Product;
  return ChainClass::None;
}

bool in_a_class(const OutputNode* node) { return class_of(node) != ChainClass::None; }

bool same_class(const OutputNode* a, const OutputNode* b) {
  // Testing the class first keeps two nodes outside any chain, or two nulls, from counting as
  // alike.
  return in_a_class(a) && class_of(a) == class_of(b);
}

// q is a chain link whose own parent continues the chain through its left operand.
bool chain_goes_on_above(const OutputNode* q) {
  return same_class(q->parent, q) && q->parent->into_left;
}

bool holds(const OutputNode* node, int column, int row) {
  return node && column >= node->box_col && column < node->box_col + node->width && row >= node->box_row &&
         row < node->box_row + node->height;
}

// The chain continues through the parent's left operand: the parent stands for this link.
bool passed_by_down(const OutputNode* node) {
  return same_class(node->parent, node) && node->parent->left.get() == node;
}

// Each node above remembers which of its operands the way down took.
void mark_way_down(OutputNode* node) {
  for (; node->parent; node = node->parent) {
    const bool went_left = node->parent->left.get() == node;
    node->parent->into_left = went_left ? 1 : 0;
    node->parent->into_right = went_left ? 0 : 1;
  }
}

}  // namespace

// The descent ends where neither operand holds the cell, such as on an operator's own sign.
// Clicking the minus in a - b + c finds the inner link, which then gives way to the whole sum.
OutputNode* select_cell(OutputNode* root, int column, int row) {
  if (!holds(root, column, row)) return nullptr;
  OutputNode* node = root;
  for (OutputNode* inner = root; inner;) {
    node = inner;
    inner = holds(node->left.get(), column, row)    ? node->left.get()
            : holds(node->right.get(), column, row) ? node->right.get()
                                                    : nullptr;
  }
  while (passed_by_down(node)) node = node->parent;
  mark_way_down(node);
  return node;
}

OutputNode* move_down(OutputNode* node) {
  if (in_a_class(node)) {
    const ChainClass chain = class_of(node);
    OutputNode* m = node;
    while (m && class_of(m) == chain) {
      // A right mark leads back to the term left earlier; otherwise the walk goes left. With no
      // marks set, a - b + c therefore opens at a.
      if (!m->into_left && m->into_right) return m->right.get();
      m->into_left = 1;
      m = m->left.get();
    }
    return m ? m : node;
  }
  if (node->into_left) return node->left.get();
  if (node->into_right) return node->right.get();
  if (node->left) {
    node->into_left = 1;
    return node->left.get();
  }
  return node;
}

OutputNode* move_up(OutputNode* node) {
  if (!node->parent) return node;
  OutputNode* q = node->parent;
  // A chain is selected as a whole, so going up from a in a - b + c passes the minus link and
  // stops at the plus.
  if (in_a_class(q)) {
    while (chain_goes_on_above(q)) q = q->parent;
  }
  return q;
}

OutputNode* move_right(OutputNode* node) {
  OutputNode* q = node->parent;
  if (!q) return node;
  if (q->into_left) {
    if (!q->right) return node;
    q->into_left = 0;
    q->into_right = 1;
    return q->right.get();
  }
  // From the last term of an inner link the next term hangs on the link above: in a - b + c this
  // steps from b to c.
  if (in_a_class(q) && chain_goes_on_above(q)) {
    q->into_right = 0;
    q->parent->into_left = 0;
    q->parent->into_right = 1;
    return q->parent->right.get();
  }
  return node;
}

OutputNode* move_left(OutputNode* node) {
  OutputNode* q = node->parent;
  if (!q || !q->into_right) return node;
  q->into_right = 0;
  q->into_left = 1;
  OutputNode* l = q->left.get();
  // The left operand continues the chain, so its last term is the neighbour: from c back to b. An
  // operand of another class is selected whole.
  if (same_class(l, q)) {
    l->into_left = 0;
    l->into_right = 1;
    return l->right.get();
  }
  return l ? l : node;
}

}  // namespace typeset
