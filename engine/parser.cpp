#include "engine/parser.h"

#include <cstring>
#include <new>

#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "engine/node_stack.h"
#include "engine/number_literal.h"
#include "engine/parse_node.h"
#include "engine/operations.h"
#include "engine/token_kind.h"

namespace engine {
namespace {

// A line the line editor can give holds at most 126 groups around one operand. Each
// group costs one descent through every level, so deeper lines are refused rather
// than left to the machine stack. (A prefix chain costs one frame per character,
// which the line length already bounds.)
constexpr int MAX_GROUP_DEPTH = 126;

// Implicit multiplication inserts signs only into lines shorter than this, so the
// lengthened line always fits its buffer.
constexpr std::size_t RETRY_LINE_LIMIT = 245;

struct Parser {
  explicit Parser(const ParseOptions& given) : options(given), stack(given.variant) {}
  const ParseOptions& options;
  std::uint8_t error = ERR_SYNTAX;  // kept between attempts
  char* cursor = nullptr;
  NodeStack stack;
  int group_depth = 0;
  bool too_deep = false;
};

bool begins_with(const char* text, const char* name) {
  return std::strncmp(text, name, std::strlen(name)) == 0;
}

// The first kind in [first, last] whose source name begins the text, or 0.
std::int16_t name_at(const char* text, std::int16_t first, std::int16_t last) {
  for (std::int16_t kind = first; kind <= last; ++kind) {
    if (begins_with(text, source_name(kind))) return kind;
  }
  return 0;
}

// The first kind, in the operation table's order, that is written as `reads` accepts and
// whose source name begins the text, or 0. The order decides between cosh and cos.
template <class Accepts>
std::int16_t name_at(const char* text, Accepts reads) {
  for (const Operation& row : OPERATIONS) {
    if (reads(row.syntax) && begins_with(text, row.source_name)) return row.kind;
  }
  return 0;
}

bool is_constant(Syntax syntax) { return syntax == Syntax::Constant; }
bool is_variable(Syntax syntax) { return syntax == Syntax::Variable; }

bool parse_whole_line(Parser& p);

// primary -> pi | e | x | y | "(" whole_line ")" | number
bool parse_primary(Parser& p) {
  if (std::int16_t kind = name_at(p.cursor, is_constant)) {
    p.cursor += std::strlen(source_name(kind));
    push_node(p.stack, new_node(0, kind, constant_text(kind), p.options.variant));
    return true;
  }
  if (std::int16_t kind = name_at(p.cursor, is_variable)) {
    p.cursor += std::strlen(source_name(kind));
    push_node(p.stack, new_node(1, kind, "0", p.options.variant));
    return true;
  }
  if (begins_with(p.cursor, source_name(KIND_GROUP))) {
    if (++p.group_depth > MAX_GROUP_DEPTH) {
      p.too_deep = true;
      return false;
    }
    p.cursor += std::strlen(source_name(KIND_GROUP));
    if (!parse_whole_line(p)) return false;
    if (*p.cursor != ')') {
      p.error = ERR_UNBALANCED_PARENTHESES;
      return false;
    }
    ++p.cursor;
    --p.group_depth;
    return true;
  }
  if ((*p.cursor >= '0' && *p.cursor <= '9') || *p.cursor == '.') return read_number_literal(p.cursor, p.stack, p.options.smart_decimal);
  if (*p.cursor != '\0') p.error = ERR_UNRECOGNIZED_SYMBOL;
  return false;
}

// prefixed -> (sign | function) prefixed | primary
bool parse_prefixed(Parser& p) {
  std::int16_t kind = name_at(p.cursor, is_prefix);
  if (!kind) return parse_primary(p);
  p.cursor += std::strlen(source_name(kind));
  if (!parse_prefixed(p)) return false;
  push_operator(p.stack, kind);
  return true;
}

// Left-associative chain: operand { (kind first .. last) operand }
bool parse_chain(Parser& p, std::int16_t first, std::int16_t last, bool (*operand)(Parser&)) {
  if (!operand(p)) return false;
  while (std::int16_t kind = name_at(p.cursor, first, last)) {
    p.cursor += std::strlen(source_name(kind));
    if (!operand(p)) return false;
    push_operator(p.stack, kind);
  }
  return true;
}

// power -> prefixed { "^" prefixed }
bool parse_power(Parser& p) { return parse_chain(p, KIND_POW, KIND_POW, parse_prefixed); }

// term -> power { ("*" | "/") power }
bool parse_term(Parser& p) { return parse_chain(p, KIND_MUL, KIND_DIV, parse_power); }

// expression -> term { ("+" | "-") term }
bool parse_sum(Parser& p) { return parse_chain(p, KIND_ADD, KIND_SUB, parse_term); }

// whole_line -> expression, standing before the end of the line or a ")"
bool parse_whole_line(Parser& p) {
  if (!parse_sum(p)) return false;
  return *p.cursor == '\0' || *p.cursor == ')';
}

// One attempt over the whole line: the tree on success, the cursor where it stopped.
bool parse_attempt(Parser& p, char* line) {
  release_stack(p.stack);
  p.cursor = line;
  p.group_depth = 0;
  p.too_deep = false;
  if (!parse_whole_line(p)) return false;
  if (*p.cursor == ')') {
    p.error = ERR_UNBALANCED_PARENTHESES;
    return false;
  }
  return true;
}

// A syntax error at a character that is no "*" or "/" may be a missing "*".
bool may_insert_multiplication(const Parser& p, const char* line) {
  return p.error == ERR_SYNTAX && !p.too_deep && *p.cursor != '\0' &&
         std::strlen(line) < RETRY_LINE_LIMIT && !name_at(p.cursor, KIND_MUL, KIND_DIV);
}

void insert_multiplication(char* at) {
  std::memmove(at + 1, at, std::strlen(at) + 1);
  *at = *source_name(KIND_MUL);
}

// A refusal at `at`, with no tree.
ParseResult refused(std::uint8_t error, const char* line, const char* at) {
  ParseResult result;
  result.error = error;
  result.position = static_cast<std::size_t>(at - line);
  return result;
}

}  // namespace

ParseResult parse_expression(char* line, const ParseOptions& options) {
  std::size_t length = strnlen(line, LINE_BUFFER_SIZE);
  // No terminator within the buffer: refused untouched.
  if (length == LINE_BUFFER_SIZE) return refused(ERR_SYNTAX, line, line + LINE_BUFFER_SIZE - 1);
  Parser p(options);
  try {
    while (!parse_attempt(p, line)) {
      if (!may_insert_multiplication(p, line)) {
        release_stack(p.stack);
        return refused(p.error, line, p.cursor);
      }
      insert_multiplication(p.cursor);
    }
    ParseResult result;
    result.parsed = 1;
    result.root = pop_node(p.stack);
    result.position = static_cast<std::size_t>(p.cursor - line);
    return result;
  } catch (const std::bad_alloc&) {
    // Out of memory is no fault of the text: refuse without pointing into it.
    release_stack(p.stack);
    return refused(ERR_SYNTAX, line, line + std::strlen(line));
  }
}

}  // namespace engine
