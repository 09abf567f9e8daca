#pragma once
// A script line made ready in one call, as the command line reads it: canonical text, parse,
// Simplify Syntax, folding and compiling, or the refusal in the programs' own words. Nothing
// is printed and nothing global is touched, so lines may be prepared on any thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/compiled_tree.h"
#include "engine/parse_node.h"
#include "engine/script_line.h"
#include "engine/variant.h"

namespace engine {

struct Refusal {
  LineText line = LineText::Canonical;  // else the text itself is refused, before any parse
  std::uint8_t code = 0;     // the EngineError; 0 when the text itself is refused
  std::size_t position = 0;  // 0-based, in the canonical line as the parser left it; in the
                             // text for a foreign byte
  std::string message;       // "Syntax Error." and the like, as the programs show it
};

struct PreparedLine {
  std::string text;                         // canonical, with the signs the parser put in
  std::unique_ptr<ParseNode> root;          // folded; empty when refused
  std::unique_ptr<CompiledTree> compiled;   // reads root; empty when refused
  Refusal refusal;                          // when compiled is empty
  bool ready() const { return compiled != nullptr; }
};

PreparedLine prepare_line(const char* text, const ParseOptions& options);

}  // namespace engine
