/*
 * Writes an expression tree back as source text by recursion: operands and names are appended to
 * one string in reading order. Whether an operand gets parentheses is decided by its parent before
 * the descent, from the kinds of both; a sign also looks further down the left links. So
 * build_back never wraps its own output, and the caller of the outermost node gets none around the
 * whole.
 */
#include "typeset/back_builder.h"

#include "engine/token_kind.h"
#include "typeset/kind_classes.h"

namespace typeset {
namespace {

using namespace engine;

bool in_range(int kind, int low, int high) { return kind >= low && kind <= high; }
int kind_of(const OutputNode* node) { return node ? node->kind : 0; }

void append_name(int kind, std::string& text) { text += source_name(kind); }

void append_group(const OutputNode* node, std::string& text) {
  text += '(';
  build_back(node, text);
  text += ')';
}

void append_operand(const OutputNode* node, bool as_group, std::string& text) {
  if (as_group)
    append_group(node, text);
  else
    build_back(node, text);
}

// Which operands of a binary operation are written in parentheses.
bool left_as_group(int kind, int left) {
  if (kind == KIND_POW) return is_operator(left);
  // With (x+y)*2 the sum is grouped; with x*y+1 the product stays bare.
  return kind != KIND_ADD && kind != KIND_SUB && is_sum_or_difference(left);
}

// Grouping on the right keeps the tree's shape: x-(y+1) without parentheses would read back as
// x-y+1. A product to the right of a product stays bare.
bool right_as_group(int kind, int right) {
  switch (kind) {
    case KIND_ADD:
    case KIND_SUB:
      return is_sum_or_difference(right);
    case KIND_MUL:
      return is_sum_or_difference(right) || right == KIND_DIV || is_prefix_sign(right);
    case KIND_DIV:
      // Relies on the four arithmetic kinds being numbered in a row, from KIND_ADD to KIND_DIV.
      return in_range(right, KIND_ADD, KIND_DIV) || is_prefix_sign(right);
    default:
      return is_operator(right);  // the power
  }
}

// A sign written just before a power would take the power's base as its operand on
// reading back (-x^2 is (-x)^2), also where the power leads a product or quotient.
bool begins_with_power(const OutputNode* node) {
  while (node && (node->kind == KIND_MUL || node->kind == KIND_DIV)) node = node->left.get();
  return kind_of(node) == KIND_POW;
}

bool sign_operand_as_group(const OutputNode* operand) {
  return is_sum_or_difference(kind_of(operand)) || begins_with_power(operand);
}

}  // namespace

void build_back(const OutputNode* node, std::string& text) {
  if (!node) return;
  const int kind = node->kind;
  const OutputNode* left = node->left.get();
  const OutputNode* right = node->right.get();
  if (is_infix(kind)) {
    append_operand(left, left_as_group(kind, kind_of(left)), text);
    append_name(kind, text);
    append_operand(right, right_as_group(kind, kind_of(right)), text);
  } else if (is_prefix_sign(kind)) {
    append_name(kind, text);
    // A sign keeps its single operand in the left link, as a function does.
    append_operand(left, sign_operand_as_group(left), text);
  } else if (is_function(kind)) {
    append_name(kind, text);
    append_group(left, text);
  } else if (is_named_leaf(kind)) {
    append_name(kind, text);
  } else if (kind == KIND_VALUE) {
    text += node->text;
  }
}

}  // namespace typeset
