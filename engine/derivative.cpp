/*
 * Differentiates by walking down the tree and building a new one on the way back, tidying the
 * nodes it joins. derive picks the rule for the node's kind, and the rules call derive again on
 * their operands. Function nodes take their derivative from a table parsed on first use, with a
 * copy of the operand put in place of x. Operands are copied because the result owns its nodes and
 * the given tree stays as it was.
 */
#include "engine/derivative.h"

#include <array>
#include <cstring>
#include <utility>

#include "engine/line_limits.h"
#include "engine/parser.h"

namespace engine {
namespace {

// The derivative column of every function row, read once: the texts are the table's own,
// so they always parse.
using RuleTrees = std::array<Tree, KIND_COUNT>;

RuleTrees read_rules() {
  RuleTrees rules;
  for (const Operation& row : OPERATIONS) {
    if (!row.derivative) continue;
    // The zeroed buffer and a copy limited to one byte less than its size keep the text
    // terminated, as strncpy adds no terminator when the text fills its count.
    char line[LINE_BUFFER_SIZE] = {};
    std::strncpy(line, row.derivative, sizeof line - 1);
    rules[row.kind] = parse_expression(line, ParseOptions{false, Variant::Workbench}).root;
  }
  return rules;
}

const ParseNode& rule_of(int kind) {
  // Built once, on the first call, even when several threads arrive together. A kind whose row has
  // no derivative holds a null tree and must not be asked for.
  static const RuleTrees rules = read_rules();
  return *rules[kind];
}

bool depends_on(const ParseNode* node, TokenKind variable) {
  return node && (node->kind == variable || depends_on(node->left.get(), variable) ||
                  depends_on(node->right.get(), variable));
}

// The rule with the operand in place of its x, tidied node by node.
Tree put_operand(const ParseNode& rule, const ParseNode& operand) {
  // x here is the rule's placeholder, replaced by the operand even when the derivative is taken by
  // y.
  if (rule.kind == KIND_X) return copy_tree(operand);
  if (rule.kind == KIND_VALUE) return number_tree(rule.value);
  Tree left = rule.left ? put_operand(*rule.left, operand) : nullptr;
  Tree right = rule.right ? put_operand(*rule.right, operand) : nullptr;
  return tidy_node(static_cast<TokenKind>(rule.kind), std::move(left), std::move(right));
}

Tree tidy(TokenKind kind, Tree left, Tree right) { return tidy_node(kind, std::move(left), std::move(right)); }

Tree product_rule(const ParseNode& u, const ParseNode& v, TokenKind variable) {
  return tidy(KIND_ADD, tidy(KIND_MUL, derive(u, variable), copy_tree(v)),
              tidy(KIND_MUL, copy_tree(u), derive(v, variable)));
}

Tree quotient_rule(const ParseNode& u, const ParseNode& v, TokenKind variable) {
  if (!depends_on(&v, variable)) return tidy(KIND_DIV, derive(u, variable), copy_tree(v));
  Tree numerator = tidy(KIND_SUB, tidy(KIND_MUL, derive(u, variable), copy_tree(v)),
                        tidy(KIND_MUL, copy_tree(u), derive(v, variable)));
  return tidy(KIND_DIV, std::move(numerator), tidy(KIND_POW, copy_tree(v), number_tree(2.0)));
}

Tree power_rule(const ParseNode& power, TokenKind variable) {
  const ParseNode& u = *power.left;
  const ParseNode& v = *power.right;
  // Before tidying, x^3 gives 3*x^(3-1) times the derivative of x.
  if (!depends_on(&v, variable)) {
    Tree lowered = tidy(KIND_POW, copy_tree(u), tidy(KIND_SUB, copy_tree(v), number_tree(1.0)));
    return tidy(KIND_MUL, tidy(KIND_MUL, copy_tree(v), std::move(lowered)), derive(u, variable));
  }
  if (!depends_on(&u, variable)) {
    Tree outer = copy_tree(power);
    // 2^(3*x) becomes 2^(3*x)*ln(2) times 3; for e the factor ln(e) is 1 and is left out.
    if (u.kind != KIND_E) outer = tidy(KIND_MUL, std::move(outer), tidy(KIND_LN, copy_tree(u), nullptr));
    return tidy(KIND_MUL, std::move(outer), derive(v, variable));
  }
  Tree inner = tidy(KIND_ADD, tidy(KIND_MUL, derive(v, variable), tidy(KIND_LN, copy_tree(u), nullptr)),
                    tidy(KIND_DIV, tidy(KIND_MUL, copy_tree(v), derive(u, variable)), copy_tree(u)));
  return tidy(KIND_MUL, copy_tree(power), std::move(inner));
}

Tree chain_rule(const ParseNode& function, TokenKind variable) {
  const ParseNode& operand = *function.left;
  return tidy(KIND_MUL, put_operand(rule_of(function.kind), operand), derive(operand, variable));
}

}  // namespace

Tree derive(const ParseNode& tree, TokenKind variable) {
  // This test must come first: it answers for numbers and the other variable, so no constant leaf
  // reaches chain_rule, which dereferences the left operand.
  if (!depends_on(&tree, variable)) return number_tree(0.0);
  switch (tree.kind) {
    case KIND_X:
    case KIND_Y: return number_tree(1.0);  // the variable itself: the other one has no x in it
    case KIND_ADD:
    case KIND_SUB: return tidy(static_cast<TokenKind>(tree.kind), derive(*tree.left, variable), derive(*tree.right, variable));
    case KIND_MUL: return product_rule(*tree.left, *tree.right, variable);
    case KIND_DIV: return quotient_rule(*tree.left, *tree.right, variable);
    case KIND_POW: return power_rule(tree, variable);
    case KIND_PLUS:
    case KIND_GROUP: return derive(*tree.left, variable);
    case KIND_MINUS: return tidy(KIND_MINUS, derive(*tree.left, variable), nullptr);
    default: return chain_rule(tree, variable);
  }
}

}  // namespace engine
