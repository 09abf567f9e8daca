#pragma once
// The stages an entered line goes through before either program uses it, without a word
// on the console: the prompt reports on them, the script modes print their outcome.
#include <memory>
#include <string>

#include "engine/parse_node.h"
#include "engine/variant.h"
#include "typeset/output_box.h"
#include "typeset/output_node.h"

namespace prompt {

enum class Preparation {
  Ready,          // parsed, simplified, Output Tree built, constants folded
  Refused,        // the parse failed: no trees; error and fault tell why
  NotComputable,  // a constant part has no value: both trees exist, nothing is typeset
};

struct PreparedExpression {
  std::unique_ptr<engine::ParseNode> root;
  std::unique_ptr<typeset::OutputNode> tree;
  std::uint8_t error = 0;  // the EngineError when refused or not computable
  char* fault = nullptr;   // where the parse stopped, in the (possibly lengthened) line
  std::string typed_line;  // the line before the parser inserted any sign
};

// line is a buffer of 256 characters holding the line as the editor returns it.
Preparation prepare_expression(char* line, const engine::ParseOptions& options, PreparedExpression& expression);

// A line from a script (the command line, standard input), checked as the prompt checks a
// typed one.
enum class ScriptLine {
  Ready,    // expression filled in, as by prepare_expression
  TooLong,      // the prompt would have stopped taking keys: a cut line is another expression
  ForeignByte,  // a byte that no key types (engine::is_foreign_byte): read without it, the
                // line would be another expression
  Refused,      // refusal holds what the prompt would say; no trees are kept
};
// line: a buffer of 256 characters that receives the canonical line (engine/script_line.h).
ScriptLine prepare_script_line(const std::string& text, const engine::ParseOptions& options, char* line,
                               PreparedExpression& expression, std::string& refusal);
void release_prepared(PreparedExpression& expression);

// Lays the Output Tree out by the variant's rules and renders it into the empty box.
void typeset_expression(typeset::OutputNode* tree, typeset::OutputBox& box, engine::Variant variant);

}  // namespace prompt
