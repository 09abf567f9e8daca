#pragma once
// The text a number is offered as in an edit.
#include <string>

namespace lineinput {

// The shortest text in the general notation (fixed, or with an exponent when that is
// shorter, trailing zeros dropped) that reads back as the same double, so that taking the
// offer unchanged keeps the value: 4, 0.5, 1000.25, 1.2345678, 1e+20.
std::string shortest_number_text(double number);

}  // namespace lineinput
