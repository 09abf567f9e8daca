#pragma once
// The Back Builder: a subtree of the (stripped) Output Tree written back as a line of
// the expression language, in source names, with parentheses only where needed.
#include <cstddef>
#include <string>

#include "engine/line_limits.h"
#include "typeset/output_node.h"

namespace typeset {

// Appends the text of the subtree to `text`; an empty link appends nothing. The tree
// must hold no group nodes. The result may be longer than a line.
void build_back(const OutputNode* node, std::string& text);

// Whether a written text can go back into a line the editor can hold and edit again; a longer one is not recorded.
inline bool fits_in_line(const std::string& text) { return text.size() <= engine::LONGEST_LINE; }

}  // namespace typeset
