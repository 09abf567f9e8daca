#pragma once
// A line taken through the display pipeline as the programs do it: parse, (simplify),
// build the Output Tree, lay it out and render the Output Box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/globals.h"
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

inline std::unique_ptr<engine::ParseNode> parse_line(const std::string& text) {
  char line[engine::LINE_BUFFER_SIZE] = {};
  text.copy(line, sizeof line - 1);
  std::unique_ptr<engine::ParseNode> root;
  char* fault = nullptr;
  const bool parsed = engine::parse_expression(root, line, fault) != 0 && *fault == '\0';
  EXPECT_TRUE(parsed) << "cannot parse " << text;
  if (!parsed) root.reset();
  return root;
}

// Plain: no Simplify Syntax (the layout does not depend on it). Simplified: as the
// programs do. Stripped: also the groups taken out, as before the selection.
inline std::unique_ptr<Typeset> typeset_line(const std::string& text, Steps steps) {
  auto result = std::make_unique<Typeset>();
  result->parse = parse_line(text);
  if (steps != Steps::Plain) engine::simplify_syntax(result->parse);
  result->tree = typeset::build_output_tree(result->parse.get());
  typeset::layout_output_tree(result->tree.get());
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

// Chooses the program variant and the Smart Decimal Handler for one test, and restores
// the workbench defaults afterwards.
class VariantTest : public ::testing::Test {
 protected:
  void use(engine::Variant variant, bool smart = false) {
    engine::set_program_variant(variant);
    engine::smart_decimal = smart ? 1 : 0;
  }
  void SetUp() override { use(engine::Variant::Workbench); }
  void TearDown() override { use(engine::Variant::Workbench); }
};

}  // namespace typeset_test
