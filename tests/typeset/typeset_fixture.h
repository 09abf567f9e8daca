#pragma once
// A line taken through the display pipeline as the programs do it: parse, (simplify),
// build the Output Tree, lay it out and render the Output Box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "engine/parse_node.h"
#include "engine/parser.h"
#include "engine/simplify_syntax.h"
#include "engine/variant.h"
#include "typeset/typeset.h"

namespace typeset_test {

struct Typeset {
  std::unique_ptr<engine::ParseNode> parse;
  std::unique_ptr<typeset::OutputNode> tree;
  typeset::OutputBox box;
  ~Typeset() {
    typeset::free_output_box(box);
    typeset::free_output_tree(tree);
    engine::free_parse_tree(parse);
  }
};

enum class Steps { Plain, Simplified, Stripped };

// How the tests read lines unless they choose: the workbench, the Smart Decimal Handler off.
inline constexpr engine::ParseOptions PLAIN_WORKBENCH{false, engine::Variant::Workbench};

inline std::unique_ptr<engine::ParseNode> parse_line(const std::string& text,
                                                     const engine::ParseOptions& options = PLAIN_WORKBENCH) {
  char line[engine::LINE_BUFFER_SIZE] = {};
  text.copy(line, sizeof line - 1);
  engine::ParseResult parse = engine::parse_expression(line, options);
  EXPECT_TRUE(parse.parsed) << "cannot parse " << text;
  return std::move(parse.root);
}

// Plain: no Simplify Syntax (the layout does not depend on it). Simplified: as the
// programs do. Stripped: also the groups taken out, as before the selection.
inline std::unique_ptr<Typeset> typeset_line(const std::string& text, Steps steps,
                                             const engine::ParseOptions& options = PLAIN_WORKBENCH) {
  auto result = std::make_unique<Typeset>();
  result->parse = parse_line(text, options);
  if (steps != Steps::Plain) engine::simplify_syntax(result->parse, options.variant);
  result->tree = typeset::build_output_tree(result->parse.get());
  typeset::layout_output_tree(result->tree.get(), options.variant);
  typeset::init_output_box(result->box);
  typeset::render_output_box(result->tree.get(), result->box);
  if (steps == Steps::Stripped) typeset::strip_parentheses(result->tree);
  return result;
}

// The grid's rows joined by line breaks; blanks stay blanks.
inline std::string grid_of(const typeset::OutputBox& box) {
  std::string grid;
  for (const std::string& row : box.rows) {
    if (!grid.empty()) grid += '\n';
    grid += row;
  }
  return grid;
}

// Chooses the program variant and the Smart Decimal Handler for one test; the steps the
// test calls read them.
class VariantTest : public ::testing::Test {
 protected:
  void use(engine::Variant variant, bool smart = false) { options = {smart, variant}; }
  std::unique_ptr<engine::ParseNode> parse_line(const std::string& text) const {
    return typeset_test::parse_line(text, options);
  }
  std::unique_ptr<Typeset> typeset_line(const std::string& text, Steps steps) const {
    return typeset_test::typeset_line(text, steps, options);
  }
  void simplify_syntax(std::unique_ptr<engine::ParseNode>& root) const {
    engine::simplify_syntax(root, options.variant);
  }
  engine::ParseOptions options = PLAIN_WORKBENCH;
};

}  // namespace typeset_test
