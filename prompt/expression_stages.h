#pragma once
// The stages an entered line goes through before either program uses it, without a word
// on the console: the prompt reports on them, the script modes print their outcome.
#include <memory>
#include <string>

#include "engine/parse_node.h"
#include "typeset/output_box.h"
#include "typeset/output_node.h"

namespace prompt {

enum class Preparation {
  Ready,          // parsed, simplified, Output Tree built, constants folded
  Refused,        // the parse failed: no trees; engine_error and fault tell why
  NotComputable,  // a constant part has no value: both trees exist, nothing is typeset
};

struct PreparedExpression {
  std::unique_ptr<engine::ParseNode> root;
  std::unique_ptr<typeset::OutputNode> tree;
  char* fault = nullptr;   // where the parse stopped, in the (possibly lengthened) line
  std::string typed_line;  // the line before the parser inserted any sign
};

// line is a buffer of 256 characters holding the line as the editor returns it.
Preparation prepare_expression(char* line, PreparedExpression& expression);

// Lays the Output Tree out and renders it into the empty box.
void typeset_expression(typeset::OutputNode* tree, typeset::OutputBox& box);

}  // namespace prompt
