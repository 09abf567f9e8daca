// The terminal front end in a real terminal: the demo program runs in a tmux pane, keys are
// typed with send-keys and the screen is read with capture-pane. Skipped without tmux.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/console/tmux_pane.h"

namespace {

using tmux_testing::count_of;
using tmux_testing::output_of;
using tmux_testing::TmuxPane;

const std::string DEMO = std::string(TEST_BINARY_DIR) + "/bin/console_demo";

class TmuxTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_testing::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    start(DEMO, 100, 30);
  }
  void start(const std::string& command, int columns, int rows) {
    pane_.reset();
    pane_ = std::make_unique<TmuxPane>(command, columns, rows);
  }

  std::string tmux(const std::string& arguments) { return pane_->tmux(arguments); }
  std::string wait_for(const std::string& part, int count = 1) { return pane_->wait_for(part, count); }
  std::string wait_for_exit() { return pane_->wait_for_exit(); }
  void expect_modes_restored() { pane_->expect_modes_restored(); }

  std::unique_ptr<TmuxPane> pane_;
};

TEST_F(TmuxTerminal, ScreenKeysAndCtrlC) {
  std::string seen = wait_for("demo>");
  EXPECT_NE(seen.find("╔═══"), std::string::npos);
  EXPECT_NE(seen.find("café, crème"), std::string::npos);

  tmux("send-keys -t pane Escape b o x Enter");  // the Esc before the word is ignored
  seen = wait_for("Misplaced or Unrecognized Symbol(s).");
  EXPECT_NE(seen.find("║                       Misplaced or Unrecognized Symbol(s)."), std::string::npos);
  EXPECT_NE(seen.find("╚═══"), std::string::npos);

  tmux("send-keys -t pane hellx BSpace o Enter");
  wait_for("you typed: hello");
  tmux("send-keys -t pane Up");
  seen = wait_for("demo> hello", 2);
  EXPECT_EQ(count_of(seen, "demo> hello"), 2);

  tmux("send-keys -t pane C-c");
  EXPECT_EQ(wait_for_exit(), "130\n");
  EXPECT_EQ(pane_->shell_trap(), "interrupted\n");
  expect_modes_restored();
}

TEST_F(TmuxTerminal, SigtermRestoresTheTerminal) {
  wait_for("demo>");
  const std::string shell = tmux("display -p -t pane '#{pane_pid}'");
  const std::string program = output_of("pgrep -P " + shell);
  ASSERT_FALSE(program.empty()) << "no program under the pane's shell " << shell;
  std::system(("kill -TERM " + program).c_str());
  EXPECT_EQ(wait_for_exit(), "143\n");
  expect_modes_restored();
}

TEST_F(TmuxTerminal, QuitLeavesTheScreenModeAndEndsWithZero) {
  wait_for("demo>");
  tmux("send-keys -t pane quit Enter");
  EXPECT_EQ(wait_for_exit(), "0\n");
  expect_modes_restored();
}

// Below 20 lines the terminal gets a notice; grown to 20 it shows the screen at once, the
// band that holds the prompt, with no key pressed.
TEST_F(TmuxTerminal, ATerminalThatGrowsShowsTheScreenWithoutAKey) {
  start(DEMO, 80, 19);
  std::string seen = wait_for("Please enlarge it.");
  EXPECT_NE(seen.find("console_demo needs a terminal of at least 80 x 20; this one is 80 x 19."), std::string::npos)
      << seen;
  pane_->resize(80, 20);
  seen = wait_for("demo>");
  EXPECT_NE(seen.find("Console demo"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("enlarge"), std::string::npos) << seen;
  EXPECT_EQ(pane_->cursor(), "6 4\n");
  tmux("send-keys -t pane quit Enter");
  EXPECT_EQ(wait_for_exit(), "0\n");
  expect_modes_restored();
}

// A terminal type the terminfo database does not know keeps the full screen through the
// built-in description, and standard error says why.
TEST_F(TmuxTerminal, AnUnknownTerminalTypeGetsTheBuiltInDescription) {
  const struct {
    const char* environment;
    const char* cause;
  } cases[] = {
      {"TERM=no-such-terminal", "no terminfo entry for TERM \"no-such-terminal\""},
      {"env -u TERM", "TERM is not set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    start(std::string(c.environment) + " " + DEMO, 100, 30);
    std::string seen = wait_for("demo>");
    EXPECT_NE(seen.find("╔═══"), std::string::npos) << seen;
    EXPECT_EQ(tmux("display -p -t pane '#{alternate_on}'"), "1\n");
    tmux("send-keys -t pane hellx BSpace o Enter");
    seen = wait_for("you typed: hello");
    EXPECT_EQ(pane_->cursor(), "6 6\n") << seen;  // cursor addressing works
    tmux("send-keys -t pane quit Enter");
    EXPECT_EQ(wait_for_exit(), "0\n");
    expect_modes_restored();
    EXPECT_EQ(pane_->error_output(),
              "console_demo: " + std::string(c.cause) + "; using a built-in ANSI description\n");
  }
}

// A terminal that cannot place the cursor gets plain lines instead of a garbled screen.
TEST_F(TmuxTerminal, ADumbTerminalGetsPlainLines) {
  start("TERM=dumb " + DEMO, 100, 30);
  const std::string seen = wait_for("demo>");
  EXPECT_NE(seen.find("║   Console demo"), std::string::npos) << seen;
  EXPECT_EQ(tmux("display -p -t pane '#{alternate_on}'"), "0\n");
  tmux("send-keys -t pane quit Enter");
  EXPECT_EQ(wait_for_exit(), "0\n");
  expect_modes_restored();
  EXPECT_EQ(pane_->error_output(), "console_demo: the terminal type \"dumb\" cannot place the cursor; plain line output\n");
}

}  // namespace
