/*
 * Takes a line from text to compiled tree and stops at the first step that refuses it. The text is
 * canonicalised into a local buffer, parsed, simplified, folded and compiled, each step working on
 * what the one before left. A refused line comes back with root and compiled empty and refusal
 * filled in.
 */
#include "engine/prepared_line.h"

#include <algorithm>
#include <string_view>

#include "engine/engine_error.h"
#include "engine/error_messages.h"
#include "engine/fold_constants.h"
#include "engine/line_limits.h"
#include "engine/parser.h"
#include "engine/script_line.h"
#include "engine/simplify_syntax.h"

namespace engine {
namespace {

// Drops a tree already built; the message stays empty when error_message has none for the code.
void refuse(PreparedLine& prepared, std::uint8_t code, std::size_t position, Variant variant) {
  prepared.root.reset();
  prepared.refusal.code = code;
  prepared.refusal.position = position;
  if (const ErrorMessage* message = error_message(code, variant)) prepared.refusal.message = message->text;
}

}  // namespace

PreparedLine prepare_line(const char* text, const ParseOptions& options) {
  PreparedLine prepared;
  char line[LINE_BUFFER_SIZE];
  const std::size_t longest = longest_input_line(options.variant);
  const std::string_view source = text;
  prepared.refusal.line = script_line(source, longest, line);
  if (prepared.refusal.line == LineText::TooLong) {
    prepared.refusal.position = longest;
    prepared.refusal.message = "the expression is longer than a line (" + std::to_string(longest) + " characters)";
    return prepared;
  }
  if (prepared.refusal.line == LineText::ForeignByte) {
    // Counted in the text as given, since script_line leaves the buffer empty here.
    prepared.refusal.position = static_cast<std::size_t>(std::find_if(source.begin(), source.end(), is_foreign_byte) - source.begin());
    prepared.refusal.message = std::string("the text ") + FOREIGN_BYTE_TEXT;
    return prepared;
  }
  if (line[0] == '\0') {
    refuse(prepared, ERR_NO_INPUT, 0, options.variant);
    return prepared;
  }
  ParseResult parse = parse_expression(line, options);
  // Copied only after the parse, which writes implicit multiplication signs into line; a refusal's
  // position counts them, so it indexes this text.
  prepared.text = line;
  if (!parse.parsed) {
    refuse(prepared, parse.error, parse.position, options.variant);
    return prepared;
  }
  prepared.root = std::move(parse.root);
  simplify_syntax(prepared.root, options.variant);
  if (!fold_constants(prepared.root)) {
    refuse(prepared, ERR_PERMANENT_COMPUTING, prepared.text.size(), options.variant);
    return prepared;
  }
  prepared.compiled = compile_tree(prepared.root.get());
  return prepared;
}

}  // namespace engine
