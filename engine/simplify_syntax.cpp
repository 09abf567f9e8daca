#include "engine/simplify_syntax.h"

#include "engine/parse_node.h"
#include "engine/token_kind.h"
#include "engine/variant.h"

namespace engine {
namespace {

using Link = std::unique_ptr<ParseNode>;

bool is_kind(const Link& link, std::int16_t kind) { return link && link->kind == kind; }

std::int16_t has_variable_of(const Link& a, const Link& b) {
  return (a && a->has_variable) || (b && b->has_variable) ? 1 : 0;
}

// Reuses node as the product left * right.
void make_product(ParseNode& node, Link left, Link right, Variant variant) {
  node.kind = KIND_MUL;
  node.text = display_name(KIND_MUL, variant);
  node.has_variable = has_variable_of(left, right);
  node.left = std::move(left);
  node.right = std::move(right);
}

// Puts the left operand of the held node into the place; the node (and its text) goes.
void take_out(Link& place) {
  Link node = std::move(place);
  place = std::move(node->left);
}

// (A/B)/C -> A/(B*C), then A/(B/C) -> (A*C)/B.
void merge_divisions(ParseNode& n, Variant variant) {
  while (is_kind(n.left, KIND_DIV)) {
    Link d = std::move(n.left);
    n.left = std::move(d->left);
    Link b = std::move(d->right);
    make_product(*d, std::move(b), std::move(n.right), variant);
    n.right = std::move(d);
  }
  while (is_kind(n.right, KIND_DIV)) {
    Link d = std::move(n.right);
    n.right = std::move(d->left);
    Link c = std::move(d->right);
    make_product(*d, std::move(n.left), std::move(c), variant);
    n.left = std::move(d);
  }
}

// The minus sign M held in n's operand link moves above n: n takes M's operand, M
// takes n and stands in the place that held n.
void raise_minus(Link& place, Link ParseNode::*operand) {
  ParseNode& n = *place;
  Link minus = std::move(n.*operand);
  n.*operand = std::move(minus->left);
  minus->has_variable = n.has_variable;
  minus->left = std::move(place);
  place = std::move(minus);
}

// Minus signs of the factors cancel or move in front; returns whether one moved.
bool move_minus_signs(Link& place) {
  ParseNode& n = *place;
  bool left_minus = is_kind(n.left, KIND_MINUS);
  bool right_minus = is_kind(n.right, KIND_MINUS);
  if (left_minus && right_minus) {
    take_out(n.left);
    take_out(n.right);
    return false;
  }
  if (left_minus) raise_minus(place, &ParseNode::left);
  if (right_minus) raise_minus(place, &ParseNode::right);
  return left_minus || right_minus;
}

std::int16_t simplify_product(Link& place, Variant variant) {
  ParseNode& n = *place;
  std::int16_t kind = n.kind;
  simplify_syntax(n.left, variant);
  simplify_syntax(n.right, variant);
  if (kind == KIND_DIV) merge_divisions(n, variant);
  if (!move_minus_signs(place)) {
    if (is_kind(n.left, KIND_PLUS)) take_out(n.left);
    if (is_kind(n.right, KIND_PLUS)) take_out(n.right);
  }
  return kind;
}

// (A^B)^C -> A^(B*C); the base is simplified first, so a whole chain collapses.
std::int16_t simplify_power(Link& place, Variant variant) {
  ParseNode& n = *place;
  if (simplify_syntax(n.left, variant) == KIND_POW) {
    Link q = std::move(n.left);
    n.left = std::move(q->left);
    Link b = std::move(q->right);
    make_product(*q, std::move(b), std::move(n.right), variant);
    n.right = std::move(q);
  }
  simplify_syntax(n.right, variant);
  return KIND_POW;
}

}  // namespace

std::int16_t simplify_syntax(Link& place, Variant variant) {
  if (!place) return 0;
  std::int16_t kind = place->kind;
  bool product = kind == KIND_MUL || kind == KIND_DIV;
  if (product && variant == Variant::Workbench) return simplify_product(place, variant);
  if (kind == KIND_POW) return simplify_power(place, variant);
  simplify_syntax(place->left, variant);
  simplify_syntax(place->right, variant);
  return kind;
}

}  // namespace engine
