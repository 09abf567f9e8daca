#include "typeset/layout.h"

#include <algorithm>

#include "engine/token_kind.h"
#include "engine/variant.h"
#include "typeset/kind_classes.h"
#include "typeset/output_tree.h"

namespace typeset {
namespace {

using namespace engine;

// Sizes are added up as int and narrowed to 16 bits only when stored in a node. The baseline is a
// row counted from 0 at the top of the box.
struct Measures {
  int width, height, baseline;
};

// A missing operand measures as an empty box, so the formulas below need no null checks.
Measures of(const OutputNode* node) {
  if (!node) return {0, 0, 0};
  return {node->width, node->height, node->baseline};
}

int text_length(const OutputNode* node) { return static_cast<int>(node->text.size()); }

// The plotter writes the exponent of a function between its name and its argument (sin²(x)).
bool is_function_power(const OutputNode* node, Variant variant) {
  if (node->kind != KIND_POW || !node->left) return false;
  const int base = node->left->kind;
  return variant == Variant::Plotter && (is_prefix_sign(base) || is_named_function(base));
}

// Operands side by side, aligned on their baselines, with `gap` columns besides the text.
Measures side_by_side(Measures l, int text, Measures r, int gap) {
  // The rows below include the baseline row itself. A fraction (height 3, baseline 1) beside a
  // plain letter (height 1, baseline 0) gives baseline 1, below max(2, 1) = 2 and height 3.
  const int baseline = std::max(l.baseline, r.baseline);
  const int below = std::max(l.height - l.baseline, r.height - r.baseline);
  return {l.width + text + r.width + gap, baseline + below, baseline};
}

// The bar reaches one column past the wider operand on each side: 1/2 is 3 wide and 3 high with
// its baseline, the bar, on row 1. A fraction directly above or below adds another column on each
// side, which keeps the outer bar longer than the inner one.
Measures fraction(const OutputNode* node, Measures l, Measures r) {
  int width = std::max(l.width, r.width) + 2;
  const bool nested = (node->left && node->left->kind == KIND_DIV) ||
                      (node->right && node->right->kind == KIND_DIV);
  if (nested) width += 2;
  return {width, l.height + r.height + 1, l.height};
}

// The exponent ends on the row just above the baseline, so only the rows that do not fit above the
// function's own baseline are added. For sin(x) with exponent 2, the function is 6 wide and 1
// high, raise is 1, and the result is 7 wide and 2 high with baseline 1.
Measures function_power(Measures l, Measures r) {
  const int raise = std::max(r.height - l.baseline, 0);
  return {l.width + r.width, l.height + raise, l.baseline + raise};
}

Measures measure_node(const OutputNode* node, Variant variant) {
  const Measures l = of(node->left.get());
  const Measures r = of(node->right.get());
  const int t = text_length(node);
  if (is_function_power(node, variant)) return function_power(l, r);
  switch (node->kind) {
    case KIND_ADD:
    case KIND_SUB:
      return side_by_side(l, t, r, 2);
    case KIND_MUL:
      return side_by_side(l, t, r, 0);
    case KIND_DIV:
      return fraction(node, l, r);
    case KIND_POW:
      return {l.width + r.width, l.height + r.height, r.height + l.baseline};
    case KIND_ABS:
    case KIND_GROUP:
      return {l.width + 2, l.height, l.baseline};
    case KIND_SQRT:
      return {l.width + 1, l.height + 1, l.baseline + 1};
    default:
      if (is_prefix_sign(node->kind) || is_named_function(node->kind))
        return {t + l.width, l.height, l.baseline};
      return {t, 1, 0};  // leaves
  }
}

// Columns left of an operand centred under or over a fraction bar; the odd one goes left.
int centred(const OutputNode* fraction_node, const OutputNode* operand) {
  // Width 6 with an operand of 3 gives (6 - 3 + 1) / 2 = 2 columns on the left and 1 on the right.
  return (fraction_node->width - operand->width + 1) / 2;
}

void set_glyph(OutputNode* node, int column, int row) {
  node->glyph_col = static_cast<std::int16_t>(column);
  node->glyph_row = static_cast<std::int16_t>(row);
}

void place(OutputNode* node, int x, int y, Variant variant);

void place_function_power(OutputNode* node, int x, int y, Variant variant) {
  OutputNode* function = node->left.get();
  OutputNode* exponent = node->right.get();
  const int name = text_length(function);
  const int raise = node->baseline - function->baseline;
  if (exponent) place(exponent, x + name, y + node->baseline - exponent->height, variant);
  function->box_col = static_cast<std::int16_t>(x);
  function->box_row = static_cast<std::int16_t>(y + raise);
  set_glyph(function, x, y + node->baseline);
  const int exponent_width = exponent ? exponent->width : 0;
  if (function->left) place(function->left.get(), x + name + exponent_width, y + raise, variant);
}

void place_operands(OutputNode* node, int x, int y, Variant variant) {
  OutputNode* l = node->left.get();
  OutputNode* r = node->right.get();
  const int b = node->baseline;
  const int t = text_length(node);
  switch (node->kind) {
    case KIND_ADD:
    case KIND_SUB:
    case KIND_MUL: {
      const int gap = node->kind == KIND_MUL ? 0 : 1;
      const int left_width = l ? l->width : 0;
      set_glyph(node, x + left_width + gap, y + b);
      if (l) place(l, x, y + b - l->baseline, variant);
      if (r) place(r, node->glyph_col + t + gap, node->glyph_row - r->baseline, variant);
      return;
    }
    case KIND_DIV:
      set_glyph(node, x, y + b);
      if (l) place(l, x + centred(node, l), y, variant);
      if (r) place(r, x + centred(node, r), y + b + 1, variant);
      return;
    case KIND_POW:
      if (l) place(l, x, y + (r ? r->height : 0), variant);
      if (r) place(r, x + (l ? l->width : 0), y, variant);
      return;
    case KIND_ABS:
    case KIND_GROUP:
      set_glyph(node, x, y);
      if (l) place(l, x + 1, y, variant);
      return;
    case KIND_SQRT:
      set_glyph(node, x, y);
      if (l) place(l, x + 1, y + 1, variant);
      return;
    default:
      if (is_prefix_sign(node->kind) || is_named_function(node->kind)) {
        set_glyph(node, x, y + b);
        if (l) place(l, x + t, y, variant);
      } else {
        set_glyph(node, x, y);  // leaves
      }
  }
}

void place(OutputNode* node, int x, int y, Variant variant) {
  node->box_col = static_cast<std::int16_t>(x);
  node->box_row = static_cast<std::int16_t>(y);
  if (is_function_power(node, variant))
    place_function_power(node, x, y, variant);
  else
    place_operands(node, x, y, variant);
}

}  // namespace

void layout_output_tree(OutputNode* root, Variant variant) {
  insert_parentheses(root);
  measure_output_tree(root, variant);
  place_output_tree(root, 0, 0, variant);
}

void measure_output_tree(OutputNode* node, Variant variant) {
  if (!node) return;
  measure_output_tree(node->left.get(), variant);
  measure_output_tree(node->right.get(), variant);
  const Measures m = measure_node(node, variant);
  node->width = static_cast<std::int16_t>(m.width);
  node->height = static_cast<std::int16_t>(m.height);
  node->baseline = static_cast<std::int16_t>(m.baseline);
}

void place_output_tree(OutputNode* node, std::int16_t column, std::int16_t row, Variant variant) {
  if (node) place(node, column, row, variant);
}

}  // namespace typeset
