// The program in a real terminal of 80 x 24 and 80 x 20: the screen is shown through the
// band that holds the cursor, a line that wraps at the bottom scrolls it, and browsing and
// number answers redraw cleanly. Skipped without tmux.
#include <string>

#include "tests/console/tmux_pane.h"

namespace workbench_test {
namespace {

using tmux_testing::count_of;
using tmux_testing::last_line;
using tmux_testing::TmuxPane;

// As capture-pane shows it, without the blank that ends it.
const std::string PROMPT = "Function [\"quit\" to exit] f(x,y):";
constexpr int FIRST_ROW_OF_EDIT = 80 - 34;  // the characters behind the prompt

class ShortTerminal : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!tmux_testing::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_P(ShortTerminal, PromptScrollingLineHistoryAndNumberAnswers) {
  const int rows = GetParam();
  TmuxPane pane("GFX_DISPLAY=none " TEST_BINARY_DIR "/bin/calcolith", 80, rows);
  std::string seen = pane.wait_for(PROMPT);
  EXPECT_NE(seen.find("╔═══"), std::string::npos) << seen;  // the banner from its top row
  EXPECT_EQ(seen.find("needs a terminal"), std::string::npos) << seen;

  // Down to the bottom row, then a line of two rows: the screen scrolls and the band
  // follows it, the cursor on the terminal's last line. Each command waits for its answer:
  // keys typed before the next edit starts are dropped.
  for (int i = 1; i <= 8; ++i) {
    const std::string answer = std::string("Smart Decimal handler ") + (i % 2 ? "off." : "on.") + "\n" + PROMPT + "\n";
    const std::string before = pane.screen();
    pane.send("switchdecimal Enter");
    pane.wait_until([&](const std::string& now) { return now != before && now.find(answer) != std::string::npos; });
  }
  std::string typed;
  for (int i = 0; i < 50; ++i) typed += "x+";
  typed += "7";
  pane.send(typed);
  seen = pane.wait_for("x+x+7");
  EXPECT_EQ(last_line(seen), typed.substr(FIRST_ROW_OF_EDIT)) << seen;
  EXPECT_EQ(pane.cursor(), std::to_string(typed.size() - FIRST_ROW_OF_EDIT) + " " + std::to_string(rows - 1) + "\n");

  // Up: the newest sample behind the prompt, nothing left of the typed line.
  pane.send("Up");
  seen = pane.wait_for(PROMPT + " lnabs(x^2+y^2)*3/4");
  EXPECT_EQ(count_of(seen, "x+x"), 0) << seen;

  // An answer for x that wraps, and Backspace back across the row start.
  pane.send("Down");  // keys typed before the next edit starts are dropped
  pane.wait_for_no("lnabs");
  pane.send("x Enter");
  pane.wait_for("Input X:");
  pane.send(std::string(75, '1'));
  pane.wait_for("Input X: " + std::string(71, '1'));
  pane.send("BSpace BSpace BSpace BSpace BSpace BSpace BSpace 5 Enter");
  seen = pane.wait_for("Times to evaluate");
  EXPECT_NE(seen.find("Input X: " + std::string(68, '1') + "5\n"), std::string::npos) << seen;
  EXPECT_EQ(count_of(seen, std::string(4, '1') + "\n"), 0) << seen;

  pane.send("1 Enter");
  pane.wait_for("Press a key to continue.");
  pane.send("Space");
  pane.send_until("q", "Deleting Parser Tree");  // the formula screen, shown nowhere
  pane.send("quit Enter");
  EXPECT_EQ(pane.wait_for_exit(), "0\n");
  pane.expect_modes_restored();
}

INSTANTIATE_TEST_SUITE_P(Workbench, ShortTerminal, ::testing::Values(24, 20),
                         [](const auto& info) { return "80x" + std::to_string(info.param); });

}  // namespace
}  // namespace workbench_test
