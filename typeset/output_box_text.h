#pragma once
// An Output Box as lines of UTF-8 text, for a terminal or a file: the piece codes become
// box-drawing characters, the multiplication dot and pi their own signs.
#include <string>

#include "typeset/output_box.h"

namespace typeset {

// One line per row of the box, without blanks at its end, each ending in a line break.
std::string output_box_text(const OutputBox& box);

}  // namespace typeset
