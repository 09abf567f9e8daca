#pragma once
// The questions of a pass that are answered with a number: x, y and the repetition count.
#include <cstdint>

namespace workbench {

// Whether the line names x: an "x" other than the one of the name "exp".
bool line_names_x(const char* line);
bool line_names_y(const char* line);

// "Input X: " and "Input Y: " for the variables the line names; an answer that is not a
// number leaves the variable as it was.
void ask_for_variables(const char* line, double& x, double& y);

// "Times to evaluate (max 2147483648): ", asked again until the answer is a number.
std::uint32_t ask_for_count();

}  // namespace workbench
