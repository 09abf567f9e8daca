// Any line through the expression pipeline, in both programs' variants and with the Smart
// Decimal Handler on and off: what the parser promises for every outcome, then every step
// the programs take on a parsed line (simplify, typeset, write back, fold, evaluate).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "tests/fuzz/fuzz_support.h"
#include "typeset/back_builder.h"
#include "typeset/layout.h"
#include "typeset/output_box.h"
#include "typeset/output_tree.h"

namespace {

using engine::ParseNode;
using fuzz::check;

// The parser only lengthens a line while it is shorter than this.
constexpr std::size_t REPAIR_LIMIT = 245;
// The parser refuses groups nested deeper than a line of the editor can nest them.
constexpr int GROUP_DEPTH_LIMIT = 126;

constexpr double POINTS[][2] = {{0.0, 0.0}, {1.5, -2.0}, {-0.75, 3.0}, {1e6, -1e-6}};

struct Parsed {
  std::int16_t ok = 0;
  std::unique_ptr<ParseNode> root;
  char* fault = nullptr;
  std::uint8_t error = 0;
};

Parsed parse(char* line, const engine::ParseOptions& options) {
  engine::ParseResult result = engine::parse_expression(line, options);
  return {result.parsed, std::move(result.root), line + result.position, result.error};
}

// The line as the parser left it is the line it was given with some "*" put in.
bool only_signs_inserted(const char* given, const char* left) {
  for (; *left != '\0'; ++left) {
    if (*left == *given)
      ++given;
    else if (*left != '*')
      return false;
  }
  return *given == '\0';
}

// Infix kinds have two operands, signs and functions one, leaves none, and has_variable
// says whether x or y stands below. Sets uses_variable for the caller's own flag.
bool well_formed(const ParseNode* node, bool& uses_variable) {
  const int kind = node->kind;
  const engine::Syntax syntax = engine::syntax_of(kind);
  const bool binary = syntax == engine::Syntax::Infix;
  const bool unary = engine::is_prefix(syntax);
  const bool leaf = syntax == engine::Syntax::Constant || syntax == engine::Syntax::Variable || kind == engine::KIND_VALUE;
  if (!binary && !unary && !leaf) return false;
  if ((node->left != nullptr) != (binary || unary) || (node->right != nullptr) != binary) return false;
  bool left_uses = false, right_uses = false;
  if (node->left && !well_formed(node->left.get(), left_uses)) return false;
  if (node->right && !well_formed(node->right.get(), right_uses)) return false;
  uses_variable = kind == engine::KIND_X || kind == engine::KIND_Y || left_uses || right_uses;
  return node->has_variable == (uses_variable ? 1 : 0);
}

// Groups open at the position: the parser has read everything before it.
int open_groups(const char* line, const char* position) {
  int depth = 0;
  for (; line < position; ++line) depth += *line == '(' ? 1 : *line == ')' ? -1 : 0;
  return depth;
}

void check_outcome(const char* given, const char* line, const Parsed& parsed) {
  const std::size_t length = std::strlen(line);
  check(only_signs_inserted(given, line), "the parser only inserts multiplication signs");
  check(length <= std::max(std::strlen(given), REPAIR_LIMIT), "the parser stops lengthening at 245");
  check(parsed.fault >= line && parsed.fault <= line + length, "the fault position lies in the line");
  if (parsed.ok == 1) {
    bool uses_variable = false;
    check(*parsed.fault == '\0', "success leaves the fault at the terminator");
    check(parsed.root != nullptr, "success gives a tree");
    check(well_formed(parsed.root.get(), uses_variable), "the tree has the parser's shape");
    return;
  }
  check(parsed.ok == 0, "the flag is 0 or 1");
  check(parsed.root == nullptr, "failure gives no tree");
  const char at = *parsed.fault;
  switch (parsed.error) {
    case engine::ERR_SYNTAX:
      check(at == '\0' || at == '*' || at == '/' || length >= REPAIR_LIMIT ||
                (parsed.fault > line && parsed.fault[-1] == '.') ||
                (at == '(' && open_groups(line, parsed.fault) == GROUP_DEPTH_LIMIT),
            "a syntax error stops where no sign could be inserted, or at a group too deep");
      break;
    case engine::ERR_UNBALANCED_PARENTHESES:
      check(at == '\0' || at == ')', "unbalanced parentheses stop at the end or at the )");
      break;
    case engine::ERR_UNRECOGNIZED_SYMBOL:
      check(at != '\0', "an unrecognised symbol is a character of the line");
      break;
    default:
      check(false, "failure leaves code 1, 3 or 6");
  }
}

// The written-back text is a line of the language again.
void check_written_back(const std::string& text, const engine::ParseOptions& options) {
  if (!typeset::fits_in_line(text)) return;
  char line[engine::LINE_BUFFER_SIZE] = {};
  std::memcpy(line, text.data(), text.size());
  const Parsed again = parse(line, options);
  check(again.ok == 1 && *again.fault == '\0', "the written-back text parses");
}

// Layout, Output Box and the Back Builder on the Output Tree, as the workbench runs them.
void typeset_and_write_back(ParseNode* root, const engine::ParseOptions& options) {
  std::unique_ptr<typeset::OutputNode> tree = typeset::build_output_tree(root);
  check(tree != nullptr, "a tree gives an Output Tree");
  typeset::layout_output_tree(tree.get(), options.variant);
  typeset::OutputBox box;
  typeset::init_output_box(box);
  typeset::render_output_box(tree.get(), box);
  check(box.height == static_cast<int>(box.rows.size()), "the Output Box has its height in rows");
  for (const std::string& row : box.rows) check(static_cast<int>(row.size()) == box.width, "every row has the width");
  typeset::strip_parentheses(tree);
  std::string text;
  typeset::build_back(tree.get(), text);
  typeset::free_output_box(box);
  typeset::free_output_tree(tree);
  check_written_back(text, options);
}

bool same_value(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Folding computes once what the evaluation would compute every time: the folded tree and
// the unfolded one agree at every point, and a fold that fails means no point has a value.
void check_folding(ParseNode* folded, bool fold_ok, const ParseNode* unfolded) {
  for (const auto& point : POINTS) {
    double plain = 0.0;
    const std::int16_t plain_ok = engine::evaluate_tree(unfolded, point[0], point[1], plain);
    if (!fold_ok) {
      check(plain_ok == 0, "a failed fold means no value anywhere");
      continue;
    }
    double value = 0.0;
    const std::int16_t value_ok = engine::evaluate_tree(folded, point[0], point[1], value);
    check(value_ok == plain_ok, "folding keeps whether there is a value");
    if (value_ok) check(same_value(value, plain), "folding keeps the value");
  }
}

void run_pipeline(const char* given, engine::Variant variant, std::int16_t smart) {
  const engine::ParseOptions options{smart != 0, variant};
  char line[engine::LINE_BUFFER_SIZE] = {};
  std::strcpy(line, given);
  Parsed parsed = parse(line, options);
  check_outcome(given, line, parsed);
  if (parsed.ok != 1) return;

  // The lengthened line needs no more repairs; its tree stays unfolded for comparison.
  char again_line[engine::LINE_BUFFER_SIZE];
  std::strcpy(again_line, line);
  Parsed again = parse(again_line, options);
  check(again.ok == 1 && std::strcmp(again_line, line) == 0, "the lengthened line parses as it is");

  engine::simplify_syntax(parsed.root, variant);
  engine::simplify_syntax(again.root, variant);
  typeset_and_write_back(parsed.root.get(), options);
  const bool fold_ok = engine::fold_constants(parsed.root) == 1;
  check_folding(parsed.root.get(), fold_ok, again.root.get());
  engine::free_parse_tree(parsed.root);
  engine::free_parse_tree(again.root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One line as the line editor hands it over: at most 255 characters and a NUL.
  char given[engine::LINE_BUFFER_SIZE] = {};
  const std::size_t length = std::min(size, static_cast<std::size_t>(engine::LINE_BUFFER_SIZE - 1));
  if (length > 0) std::memcpy(given, data, length);
  for (engine::Variant variant : {engine::Variant::Workbench, engine::Variant::Plotter})
    for (std::int16_t smart : {0, 1}) run_pipeline(given, variant, smart);
  return 0;
}
