// The prompt line on the screen after a typed line wrapped past the bottom row and
// scrolled the screen: browsing redraws it where the prompt now stands.
#include <cstring>
#include <string>

#include "platform/console/console.h"
#include "session_fixture.h"

namespace workbench_test {
namespace {

// The lowest row that starts with the prompt.
int prompt_row() {
  for (int row = platform::CONSOLE_ROWS; row >= 1; --row) {
    if (platform::console_row_text(row).rfind(workbench::PROMPT, 0) == 0) return row;
  }
  return 0;
}

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

class PromptRedraw : public Session {};

TEST_F(PromptRedraw, BrowsingAfterAWrappedLineScrolledLeavesNoStaleText) {
  std::string typed;
  for (int i = 0; i < 50; ++i) typed += "x+";  // 100 characters: the line takes two rows
  std::string script;
  for (int i = 0; i < 8; ++i) script += "switchdecimal\n";  // the prompt on the bottom row
  const struct {
    const char* browse;
    std::string shown;
  } cases[] = {
      {"{U}", "lnabs(x^2+y^2)*3/4"},  // the newest sample
      {"{U}{D}", ""},                 // and back to the empty edit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.browse);
    EXPECT_EQ(run(script + typed + c.browse).status, 3);
    const int row = prompt_row();
    ASSERT_GT(row, 0);
    EXPECT_EQ(platform::console_row_text(row), padded(workbench::PROMPT + c.shown));
    for (int other = row + 1; other <= platform::CONSOLE_ROWS; ++other) {
      EXPECT_EQ(platform::console_row_text(other), std::string(80, ' ')) << "row " << other;
    }
    EXPECT_EQ(platform::console_where_y(), row);
    EXPECT_EQ(platform::console_where_x(), static_cast<int>(std::strlen(workbench::PROMPT) + c.shown.size()) + 1);
  }
}

}  // namespace
}  // namespace workbench_test
