#pragma once
// An Output Box as lines of UTF-8 text, for a terminal or a file: the piece codes become
// box-drawing characters, the multiplication dot and pi their own signs.
#include <string>
#include <string_view>

#include "typeset/output_box.h"

namespace typeset {

// One line per row of the box, without blanks at its end, each ending in a line break.
std::string output_box_text(const OutputBox& box);
// One row's cells as text, one character a cell, blanks and all.
std::string output_cells_text(std::string_view cells);

}  // namespace typeset
