#include "lineinput/offered_number.h"

#include <cstdlib>

#include "platform/console/c_format.h"

namespace lineinput {

// Fewer digits can give a longer text (40 with one digit is 4e+01), so every precision
// that reads back is tried and the shortest text kept.
std::string shortest_number_text(double number) {
  constexpr int MOST_DIGITS = 17;  // enough for every double
  std::string shortest = platform::c_format("%.*g", MOST_DIGITS, number);
  for (int digits = 1; digits < MOST_DIGITS; ++digits) {
    std::string text = platform::c_format("%.*g", digits, number);
    const bool reads_back = strtod_l(text.c_str(), nullptr, platform::c_locale()) == number;
    if (reads_back && text.size() < shortest.size()) shortest = std::move(text);
  }
  return shortest;
}

}  // namespace lineinput
