#include "engine/tidy_tree.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/evaluator.h"
#include "engine/number_text.h"
#include "engine/token_kind.h"

namespace engine {
namespace {

// Two numbers are folded into one only when a person would write the result: 2*3 is 6,
// 1/4 is 0.25, but 1/3 stays 1/3 and ln(2) is no number here at all.
constexpr int MOST_FOLDED_DIGITS = 10;

bool short_decimal(double value) {
  if (!std::isfinite(value)) return false;
  char text[SHORTEST_TEXT_ROOM];
  const char* end = write_shortest_text(text, value);
  int digits = 0;
  bool leading = true;
  for (const char* at = text; at < end && *at != 'e'; ++at) {
    if (*at < '0' || *at > '9') continue;
    leading = leading && *at == '0';
    if (!leading) ++digits;
  }
  return digits <= MOST_FOLDED_DIGITS;
}

Tree new_tree(TokenKind kind, Tree left = nullptr, Tree right = nullptr) {
  auto node = std::make_unique<ParseNode>();
  node->kind = kind;
  node->text = OPERATIONS[kind].display_name;
  node->has_variable = (left && left->has_variable) || (right && right->has_variable) ? 1 : 0;
  node->left = std::move(left);
  node->right = std::move(right);
  return node;
}

bool is_number(const ParseNode& node, double wanted) {
  double value = 0.0;
  return numeric_value(node, value) && value == wanted;
}

// The number two numeric trees give, when it is worth writing as one.
bool folds(const ParseNode& a, const ParseNode& b, double (*combine)(double, double), double& result) {
  double l = 0.0, r = 0.0;
  if (!numeric_value(a, l) || !numeric_value(b, r)) return false;
  result = combine(l, r);
  return short_decimal(result);
}

// The number that leads a product (2 in 2*x*y, as the chain nests to the left).
bool leading_number(const ParseNode& node, double& value) {
  const ParseNode* first = &node;
  while (first->kind == KIND_MUL) first = first->left.get();
  return first != &node && numeric_value(*first, value);
}

// The product without its leading number.
Tree drop_leading_number(Tree product) {
  double value = 0.0;
  if (numeric_value(*product->left, value)) return std::move(product->right);
  product->left = drop_leading_number(std::move(product->left));
  return product;
}

bool same_tree(const ParseNode* a, const ParseNode* b) {
  if (!a || !b) return a == b;
  if (a->kind != b->kind) return false;
  if (a->kind == KIND_VALUE) return a->value == b->value;
  return same_tree(a->left.get(), b->left.get()) && same_tree(a->right.get(), b->right.get());
}

// The number added at the end of a sum or difference: 1 in u+1, -1 in u-1.
bool added_number(const ParseNode& node, double& value) {
  if ((node.kind != KIND_ADD && node.kind != KIND_SUB) || !numeric_value(*node.right, value)) return false;
  if (node.kind == KIND_SUB) value = -value;
  return true;
}

// Chains nest to the left, as the parser reads them and the selection walks them:
// a+(p-q) is (a+p)-q.
Tree chained_sum(Tree a, Tree b) {
  if (b->kind != KIND_ADD && b->kind != KIND_SUB) return new_tree(KIND_ADD, std::move(a), std::move(b));
  const auto inner = static_cast<TokenKind>(b->kind);
  return new_tree(inner, chained_sum(std::move(a), std::move(b->left)), std::move(b->right));
}

Tree negation(Tree a);
Tree product(Tree a, Tree b);
Tree quotient(Tree a, Tree b);
Tree power(Tree a, Tree b);

Tree difference(Tree a, Tree b);

Tree sum(Tree a, Tree b) {
  double folded = 0.0;
  if (is_number(*a, 0.0)) return b;
  if (is_number(*b, 0.0)) return a;
  if (folds(*a, *b, [](double l, double r) { return l + r; }, folded)) return number_tree(folded);
  double added = 0.0, value = 0.0;
  if (added_number(*a, added) && numeric_value(*b, value) && short_decimal(added + value))
    return sum(std::move(a->left), number_tree(added + value));  // (u+1)+2 is u+3
  if (b->kind == KIND_MINUS) return difference(std::move(a), std::move(b->left));
  if (a->kind == KIND_MINUS) return difference(std::move(b), std::move(a->left));
  return chained_sum(std::move(a), std::move(b));
}

Tree difference(Tree a, Tree b) {
  double folded = 0.0;
  if (is_number(*b, 0.0)) return a;
  if (is_number(*a, 0.0)) return negation(std::move(b));
  if (folds(*a, *b, [](double l, double r) { return l - r; }, folded)) return number_tree(folded);
  double value = 0.0;
  if (numeric_value(*b, value) && added_number(*a, folded)) return sum(std::move(a), number_tree(-value));
  if (b->kind == KIND_MINUS) return sum(std::move(a), std::move(b->left));
  return new_tree(KIND_SUB, std::move(a), std::move(b));
}

Tree negation(Tree a) {
  double value = 0.0;
  if (a->kind == KIND_MINUS) return std::move(a->left);
  if (numeric_value(*a, value)) return value == 0.0 ? std::move(a) : number_tree(-value);
  if (a->kind == KIND_SUB) return difference(std::move(a->right), std::move(a->left));  // -(u-v) is v-u
  return new_tree(KIND_MINUS, std::move(a));
}

// The factors of a product, gathered through its chain, signs and fractions.
struct Factors {
  bool negative = false;
  bool has_number = false;
  double number = 1.0;
  Tree number_tree;  // the number as it was written while it is one factor alone
  std::vector<Tree> others;
  std::vector<Tree> divisors;
};

void gather(Tree factor, Factors& into) {
  double value = 0.0;
  if (factor->kind == KIND_MUL) {
    gather(std::move(factor->left), into);
    gather(std::move(factor->right), into);
  } else if (factor->kind == KIND_MINUS) {
    into.negative = !into.negative;
    gather(std::move(factor->left), into);
  } else if (numeric_value(*factor, value) && value == 1.0) {
    return;
  } else if (numeric_value(*factor, value) && (!into.has_number || short_decimal(into.number * value))) {
    into.number_tree = into.has_number ? nullptr : std::move(factor);
    into.number = into.has_number ? into.number * value : value;
    into.has_number = true;
  } else if (factor->kind == KIND_DIV && !numeric_value(*factor, value)) {
    into.divisors.push_back(std::move(factor->right));
    gather(std::move(factor->left), into);
  } else if (!into.others.empty() && same_tree(into.others.back().get(), factor.get())) {
    into.others.back() = power(std::move(into.others.back()), number_tree(2.0));
  } else {
    into.others.push_back(std::move(factor));
  }
}

// Factors in a left-nested chain; 1 for none.
Tree chain_of(std::vector<Tree>& factors) {
  if (factors.empty()) return number_tree(1.0);
  Tree chain = std::move(factors.front());
  for (std::size_t n = 1; n < factors.size(); ++n) chain = new_tree(KIND_MUL, std::move(chain), std::move(factors[n]));
  return chain;
}

// The numbers multiplied together, standing first; a minus sign in front of the product,
// and one fraction whose numerator holds every other factor.
Tree product(Tree a, Tree b) {
  Factors factors;
  gather(std::move(a), factors);
  gather(std::move(b), factors);
  if (factors.has_number && factors.number == 0.0) return number_tree(0.0);
  if (factors.number < 0.0) {
    factors.negative = !factors.negative;
    factors.number = -factors.number;
    factors.number_tree = nullptr;
  }
  if (factors.has_number && factors.number != 1.0) {
    Tree lead = factors.number_tree ? std::move(factors.number_tree) : number_tree(factors.number);
    if (lead->kind == KIND_MINUS) lead = std::move(lead->left);
    factors.others.insert(factors.others.begin(), std::move(lead));
  }
  Tree result = chain_of(factors.others);
  if (!factors.divisors.empty()) result = quotient(std::move(result), chain_of(factors.divisors));
  return factors.negative ? negation(std::move(result)) : std::move(result);
}

// One fraction, as Simplify Syntax makes it: (a/b)/c is a/(b*c), a/(b/c) is (a*c)/b. A
// zero divisor stays: the quotient has no value there.
Tree quotient(Tree a, Tree b) {
  double folded = 0.0;
  if (is_number(*b, 1.0)) return a;
  if (is_number(*a, 0.0)) return a;
  if (a->kind == KIND_MINUS) return negation(quotient(std::move(a->left), std::move(b)));
  if (b->kind == KIND_MINUS) return negation(quotient(std::move(a), std::move(b->left)));
  const auto divide = [](double l, double r) { return l / r; };
  if (!is_number(*b, 0.0) && folds(*a, *b, divide, folded)) return number_tree(folded);
  double lead_a = 0.0, lead_b = 0.0;
  if (!is_number(*b, 0.0) && leading_number(*a, lead_a) && numeric_value(*b, lead_b) &&
      short_decimal(lead_a / lead_b))
    return product(number_tree(lead_a / lead_b), drop_leading_number(std::move(a)));  // 3*x^2/3 is x^2
  if (leading_number(*a, lead_a) && leading_number(*b, lead_b) && short_decimal(lead_a / lead_b))
    return product(number_tree(lead_a / lead_b),
                   quotient(drop_leading_number(std::move(a)), drop_leading_number(std::move(b))));
  // u/u is 1 but at u = 0; where the rules make it, beside ln(u) (x^x, x*ln(x)), the
  // function has no value there either.
  if (same_tree(a.get(), b.get())) return number_tree(1.0);
  if (a->kind == KIND_DIV) return quotient(std::move(a->left), product(std::move(a->right), std::move(b)));
  if (b->kind == KIND_DIV) return quotient(product(std::move(a), std::move(b->right)), std::move(b->left));
  return new_tree(KIND_DIV, std::move(a), std::move(b));
}

// A negative number as exponent is written as a fraction: 1/x^2 rather than x^(-2), whose
// minus sign the written text would leave in front of the power.
Tree power(Tree a, Tree b) {
  double folded = 0.0, exponent = 0.0;
  if (is_number(*b, 1.0)) return a;
  if (is_number(*b, 0.0) || is_number(*a, 1.0)) return number_tree(1.0);
  if (folds(*a, *b, [](double l, double r) { return std::pow(l, r); }, folded)) return number_tree(folded);
  if (numeric_value(*b, exponent) && exponent < 0.0)
    return quotient(number_tree(1.0), power(std::move(a), number_tree(-exponent)));
  if (a->kind == KIND_POW) return power(std::move(a->left), product(std::move(a->right), std::move(b)));
  return new_tree(KIND_POW, std::move(a), std::move(b));
}

bool arithmetic(int kind) {
  switch (kind) {
    case KIND_VALUE:
    case KIND_ADD:
    case KIND_SUB:
    case KIND_MUL:
    case KIND_DIV:
    case KIND_POW:
    case KIND_PLUS:
    case KIND_MINUS: return true;
    default: return false;
  }
}

bool numbers_only(const ParseNode* node) {
  return !node || (arithmetic(node->kind) && numbers_only(node->left.get()) && numbers_only(node->right.get()));
}

}  // namespace

Tree number_tree(double value) {
  if (value < 0.0) return new_tree(KIND_MINUS, number_tree(-value));
  Tree node = new_tree(KIND_VALUE);
  char text[SHORTEST_TEXT_ROOM];
  node->text.assign(text, write_shortest_text(text, value));
  node->value = value;
  return node;
}

Tree leaf_tree(TokenKind kind) {
  Tree node = new_tree(kind);
  node->has_variable = kind == KIND_X || kind == KIND_Y ? 1 : 0;
  if (syntax_of(kind) == Syntax::Constant) node->value = text_to_number(constant_text(kind));
  return node;
}

Tree copy_tree(const ParseNode& node) {
  auto copy = std::make_unique<ParseNode>();
  copy->has_variable = node.has_variable;
  copy->kind = node.kind;
  copy->value = node.value;
  copy->text = node.text;
  if (node.left) copy->left = copy_tree(*node.left);
  if (node.right) copy->right = copy_tree(*node.right);
  return copy;
}

Tree tidy_node(TokenKind kind, Tree left, Tree right) {
  switch (kind) {
    case KIND_ADD: return sum(std::move(left), std::move(right));
    case KIND_SUB: return difference(std::move(left), std::move(right));
    case KIND_MUL: return product(std::move(left), std::move(right));
    case KIND_DIV: return quotient(std::move(left), std::move(right));
    case KIND_POW: return power(std::move(left), std::move(right));
    case KIND_PLUS: return left;
    case KIND_MINUS: return negation(std::move(left));
    default: return left ? new_tree(kind, std::move(left), std::move(right)) : leaf_tree(kind);
  }
}

bool numeric_value(const ParseNode& node, double& value) {
  double result = 0.0;
  if (!numbers_only(&node) || !evaluate_tree(&node, 0.0, 0.0, result) || !std::isfinite(result)) return false;
  value = result;
  return true;
}

}  // namespace engine
