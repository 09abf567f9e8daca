// The page drawn inside a terminal: the demo program runs in tmux with the terminal
// display; the pane shows a picture with its texts as text, and after q the text screen is
// back.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/tools/polling.h"
#include "tests/tools/program_runs.h"

namespace {

using test_tools::output_of;

// Cells showing something other than plain text: block and line symbols.
int picture_cells(const std::string& pane) {
  int cells = 0;
  for (std::size_t i = 0; i < pane.size(); ++i) {
    if (static_cast<unsigned char>(pane[i]) == 0xe2) ++cells;  // U+2000..U+2FFF
  }
  return cells;
}

class TerminalDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test_tools::have_program("tmux")) GTEST_SKIP() << "tmux is not installed";
    socket = "kit-terminal-test-" + std::to_string(getpid());
  }
  void TearDown() override { tmux("kill-server"); }

  std::string tmux(const std::string& arguments) {
    return output_of("tmux -L " + socket + " " + arguments + " 2>/dev/null");
  }
  std::string pane() { return tmux("capture-pane -p"); }

  template <typename Condition>
  bool eventually(Condition condition) {
    return test_tools::eventually(condition);
  }

  std::string socket;
};

TEST_F(TerminalDisplayTest, DrawsThePictureAndGivesTheTextScreenBack) {
  const std::string demo = std::string(TEST_BINARY_DIR) + "/bin/kit_demo";
  tmux("new-session -d -x 100 -y 40 'GFX_DISPLAY=terminal " + demo + "; sleep 30'");
  // The primitives in symbols, the demo's texts as text over them.
  EXPECT_TRUE(eventually([&] {
    const std::string text = pane();
    return picture_cells(text) > 100 && text.find("Keys are listed in text mode; press q here to leave.") != std::string::npos;
  })) << pane();

  tmux("send-keys a q");
  EXPECT_TRUE(eventually([&] {
    const std::string text = pane();
    return text.find("Keys before q: 97") != std::string::npos && picture_cells(text) == 0;
  })) << pane();
  tmux("send-keys Enter");
}

}  // namespace
