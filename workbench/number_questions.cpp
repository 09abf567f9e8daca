/*
 * Finds the variables a typed line names from its characters alone, without parsing, and asks on
 * the console for their values and for the count. A failed scan is passed over for x and y but
 * repeats the question for the count.
 */
#include "workbench/number_questions.h"

#include <cstring>

#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "platform/console/console.h"
#include "workbench/number_scan.h"

namespace workbench {
namespace {

constexpr unsigned long COUNT_SHOWN_AS_MAXIMUM = 2147483648ul;  // not enforced

void ask_for_real(const char* question, double& value) {
  char answer[engine::LINE_BUFFER_SIZE];
  platform::console_print(question);
  platform::console_read_line(answer, sizeof answer);
  scan_real(answer, value);
}

}  // namespace

bool line_names_x(const char* line) {
  for (const char* x = std::strchr(line, 'x'); x; x = std::strchr(x + 1, 'x')) {
    // In "exp(x)" the x at index 1 is skipped and the one at 4 counts; x > line keeps x[-1] inside
    // the text.
    const bool of_exp = x > line && x[-1] == 'e' && x[1] == 'p';
    if (!of_exp) return true;
  }
  return false;
}

bool line_names_y(const char* line) { return std::strchr(line, 'y') != nullptr; }

void ask_for_variables(const char* line, double& x, double& y) {
  if (line_names_x(line)) ask_for_real("Input X: ", x);
  if (line_names_y(line)) ask_for_real("Input Y: ", y);
}

std::uint32_t ask_for_count() {
  char answer[engine::LINE_BUFFER_SIZE];
  std::uint32_t count = 0;
  do {
    platform::console_printf("Times to evaluate (max %lu): ", COUNT_SHOWN_AS_MAXIMUM);
    platform::console_read_line(answer, sizeof answer);
  } while (!scan_count(answer, count));
  return count;
}

}  // namespace workbench
