#include "engine/number_literal.h"

#include <cstring>

#include "engine/line_limits.h"
#include "engine/number_text.h"
#include "engine/smart_decimal.h"
#include "engine/token_kind.h"

namespace engine {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Literal {
  char text[LINE_BUFFER_SIZE];  // commas dropped, so never longer than the line
  int length = 0;
  bool has_point = false;
  bool has_exponent = false;  // directly followed by "e", with or without exponent digits

  void append(char c) { text[length++] = c; }
};

// Digits and commas, a "." and digits, then "e", a sign and digits when digits follow.
char* scan_literal(char* c, Literal& literal) {
  for (; is_digit(*c) || *c == ','; ++c) {
    if (*c != ',') literal.append(*c);
  }
  if (*c == '.') {
    literal.has_point = true;
    literal.append(*c++);
    for (; is_digit(*c); ++c) literal.append(*c);
  }
  if (literal.length == 1 && literal.has_point) return c;
  if (*c == 'e') {
    literal.has_exponent = true;
    char* digits = c + 1;
    if (*digits == '+' || *digits == '-') ++digits;
    if (is_digit(*digits)) {
      while (c < digits) literal.append(*c++);
      for (; is_digit(*c); ++c) literal.append(*c);
    }
  }
  return c;
}

// Integer parts beyond 32 bits have no integer text; such literals stay whole.
bool has_fraction_form(const Literal& literal) {
  return literal.has_point && !literal.has_exponent &&
         text_to_number(literal.text) < 2147483648.0;
}

bool is_zero_text(const char* text) { return std::strcmp(text, "0") == 0; }

// I + N/D, N/D, I + N, N, I or 0, as the texts call for.
void push_fraction_subtree(NodeStack& stack, char* literal_text) {
  char integer_text[64];
  char numerator_text[64];
  char denominator_text[64];
  decimal_to_fraction(literal_text, integer_text, numerator_text, denominator_text);

  bool has_integer = !is_zero_text(integer_text);
  if (has_integer) push_node(stack, new_node(0, KIND_VALUE, integer_text, stack.variant));
  if (!is_zero_text(numerator_text)) {
    push_node(stack, new_node(0, KIND_VALUE, numerator_text, stack.variant));
    if (std::strcmp(denominator_text, "1") != 0) {
      push_node(stack, new_node(0, KIND_VALUE, denominator_text, stack.variant));
      push_operator(stack, KIND_DIV);
    }
    if (has_integer) push_operator(stack, KIND_ADD);
  } else if (!has_integer) {
    push_node(stack, new_node(0, KIND_VALUE, "0", stack.variant));
  }
}

}  // namespace

bool read_number_literal(char*& cursor, NodeStack& stack, bool smart_decimal) {
  Literal literal;
  cursor = scan_literal(cursor, literal);
  literal.text[literal.length] = '\0';
  if (literal.length == 1 && literal.has_point) return false;

  if (smart_decimal && has_fraction_form(literal)) {
    push_fraction_subtree(stack, literal.text);
  } else {
    push_node(stack, new_node(0, KIND_VALUE, literal.text, stack.variant));
  }
  return true;
}

}  // namespace engine
