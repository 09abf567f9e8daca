// The program in a real terminal of 80 x 24 and 80 x 20: the prompt under the help box, the
// settings review followed down past the terminal's last line, and a wrapped line recalled
// and browsed away cleanly; a window asked for with no display to open it on; and the mouse
// in the 3D window drawn in symbols, as tmux passes it on without `mouse on`. Skipped
// without tmux.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/console/tmux_pane.h"
#include "tests/tools/scratch_folder.h"

namespace plotter::testing {
namespace {

namespace fs = std::filesystem;
using tmux_testing::count_of;
using tmux_testing::last_line;
using tmux_testing::TmuxPane;

// As capture-pane shows it, without the blank that ends it.
const std::string PROMPT = " [\"quit\" exits] z= f(x,y)=";

class ShortTerminal : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!tmux_testing::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    // A folder of its own: no Settings.DAT, no LOGO.BMP.
    folder_ = test_tools::fresh_folder(fs::path(TEST_BINARY_DIR) / "plotter_shell_tmux" / std::to_string(GetParam()));
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_P(ShortTerminal, PromptSettingsReviewAndHistory) {
  const int rows = GetParam();
  TmuxPane pane("GFX_DISPLAY=none " TEST_BINARY_DIR "/bin/surflux", 80, rows, folder_.string());
  std::string seen = pane.wait_for(PROMPT);
  EXPECT_NE(seen.find("Surflux, Version"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("needs a terminal"), std::string::npos) << seen;

  std::string typed;
  for (int i = 0; i < 50; ++i) typed += "x+";
  typed += "y";  // behind the prompt, the line takes two rows
  pane.send(typed + " Enter");

  // Each question waits for its own edit: keys typed before it starts are dropped.
  for (const char* question : {"X-Y Plot Size", "Grid steps", "Eye Pitch", "Eye Yaw", "Eye Roll"}) {
    seen = pane.wait_for(question);
    if (question != std::string("Eye Roll")) pane.send("Enter");
  }
  // Row 23 of the screen: on 80 x 20: the band has followed the cursor down.
  EXPECT_EQ(last_line(seen).rfind(" Eye Roll", 0), 0u) << seen;
  EXPECT_EQ(pane.cursor(), "29 " + std::to_string(std::min(23, rows) - 1) + "\n");
  pane.send("Enter");
  for (const char* question : {"Edit palette?", "Your Choice:"}) {
    seen = pane.wait_for(question);
    pane.send("Enter");
  }
  // The 3D window, shown nowhere, reads its keys from the terminal but drops those typed
  // before it starts, and shows nothing to say it has: q until the prompt is back.
  pane.send_until("q", PROMPT);

  // Up: the line, wrapped behind the prompt; Down: the empty edit, nothing left of it.
  pane.send("Up");
  seen = pane.wait_for(PROMPT + " " + typed.substr(0, 80 - 27));
  EXPECT_NE(seen.find(typed.substr(80 - 27) + "\n"), std::string::npos) << seen;
  pane.send("Down");
  seen = pane.wait_for_no("x+x");
  EXPECT_EQ(count_of(seen, "x+"), 0) << seen;
  EXPECT_EQ(pane.cursor(), "27 14\n");

  pane.send("quit Enter");
  pane.wait_for("before leaving?");
  pane.send("Enter");  // No, as offered
  EXPECT_EQ(pane.wait_for_exit(), "0\n");
  pane.expect_modes_restored();
  EXPECT_FALSE(fs::exists(folder_ / "Settings.DAT"));
}

// The cause is on the screen at once under the mode message, and the function typed in this
// session is offered for saving before the program ends with 1.
TEST(NoDisplay, WindowFailureShowsTheCauseAndOffersTheSave) {
  if (!tmux_testing::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  const fs::path folder = test_tools::fresh_folder(fs::path(TEST_BINARY_DIR) / "plotter_shell_tmux" / "no_display");
  TmuxPane pane("env -u DISPLAY -u WAYLAND_DISPLAY GFX_DISPLAY=window " TEST_BINARY_DIR "/bin/surflux", 80, 25,
                folder.string());
  pane.wait_for(PROMPT);
  pane.send("'sin(x*y)' Enter");
  for (const char* question : {"X-Y Plot Size", "Grid steps", "Eye Pitch", "Eye Yaw", "Eye Roll", "Edit palette?",
                               "Your Choice:"}) {
    pane.wait_for(question);
    pane.send("Enter");
  }
  const std::string seen = pane.wait_for("before leaving?");
  EXPECT_NE(seen.find("Error Initializing Requested Video Mode.\n"
                      "  - VESA BIOS Extensions (Driver) Not Loaded !!\n"
                      "  - no window: neither DISPLAY nor WAYLAND_DISPLAY is set\n"
                      " Save settings to file \"Settings.DAT\" before leaving? No"),
            std::string::npos)
      << seen;
  pane.send("BSpace BSpace y Enter");
  EXPECT_EQ(pane.wait_for_exit(), "1\n");
  pane.expect_modes_restored();
  EXPECT_NE(tmux_testing::read_file((folder / "Settings.DAT").string()).find("Fn=sin(x*y)"), std::string::npos);
  fs::remove_all(folder);
}

// The eye's line of the information band, as the pane shows it.
std::string eye_line(const std::string& screen) {
  const std::size_t at = screen.find("Eye: (");
  return at == std::string::npos ? "" : screen.substr(at, screen.find(')', at) - at);
}

// Mouse reports are asked for while the 3D window is shown and only then; a drag turns the
// surface; Ctrl-C in the window leaves the terminal without them.
TEST(TerminalMouse, ReportsOnlyInThe3DWindowAndNeverLeftOn) {
  if (!tmux_testing::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  const fs::path folder = test_tools::fresh_folder(fs::path(TEST_BINARY_DIR) / "plotter_shell_tmux" / "mouse");
  TmuxPane pane("GFX_DISPLAY=terminal GFX_TERMINAL=symbols " TEST_BINARY_DIR "/bin/surflux", 100, 40,
                folder.string());
  const std::string flags = "display -p -t pane '#{mouse_button_flag} #{mouse_sgr_flag}'";
  auto enter_window = [&] {
    pane.wait_for(PROMPT);
    pane.send("'sin(x)*cos(y)' Enter");
    for (const char* question : {"X-Y Plot Size", "Grid steps", "Eye Pitch", "Eye Yaw", "Eye Roll", "Edit palette?",
                                 "Your Choice:"}) {
      pane.wait_for(question);
      pane.send("Enter");
    }
    return pane.wait_for("Eye: (");
  };
  EXPECT_EQ(pane.tmux(flags), "0 0\n") << "not at the prompt";
  const std::string eye = eye_line(enter_window());
  EXPECT_EQ(pane.tmux(flags), "1 1\n");
  pane.send_bytes("\033[<0;50;20M\033[<32;53;20M\033[<0;53;20m");
  const std::string turned = pane.wait_until([&](const std::string& seen) {
    return !eye_line(seen).empty() && eye_line(seen) != eye;
  });
  EXPECT_NE(eye_line(turned), eye) << turned;
  pane.send_until("q", PROMPT);  // the window drops keys typed while it draws
  EXPECT_EQ(pane.tmux(flags), "0 0\n") << "the window left";

  enter_window();
  EXPECT_EQ(pane.tmux(flags), "1 1\n");
  pane.send("C-c");
  EXPECT_EQ(pane.wait_for_exit(), "130\n");
  pane.expect_modes_restored();
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Plotter, ShortTerminal, ::testing::Values(24, 20),
                         [](const auto& info) { return "80x" + std::to_string(info.param); });

}  // namespace
}  // namespace plotter::testing
