#pragma once
// The last stage of a pass: the formula on the graphics screen, where the user picks a
// sub-expression whose text goes into the history for the next Up key.
#include <cstdint>

#include "lineinput/history.h"
#include "typeset/output_box.h"
#include "typeset/output_node.h"

namespace workbench {

// The formula screen for the expression; the pick is rebuilt as text into line (256
// characters) and recorded in the history. 1 when the history could not store it.
std::int16_t formula_stage(const typeset::OutputBox& box, typeset::OutputNode* root, char* line,
                           lineinput::ExpressionHistory& history);

}  // namespace workbench
