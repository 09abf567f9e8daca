#pragma once
// A line prepared as both programs prepare it, through prompt::prepare_expression (parse,
// simplify, Output Tree, fold), for tests that need its folded tree. The test links prompt.
#include <memory>
#include <string>

#include "engine/line_limits.h"
#include "engine/parse_node.h"
#include "prompt/expression_stages.h"

namespace test_tools {

// nullptr when the line is refused or a constant part of it has no value.
// The options default to the workbench's prompt at start.
inline std::unique_ptr<engine::ParseNode> prepared_tree(
    const std::string& text, const engine::ParseOptions& options = {true, engine::Variant::Workbench}) {
  char line[engine::LINE_BUFFER_SIZE] = {};
  text.copy(line, sizeof line - 1);
  prompt::PreparedExpression expression;
  if (prompt::prepare_expression(line, options, expression) != prompt::Preparation::Ready) return nullptr;
  return std::move(expression.root);
}

}  // namespace test_tools
