// The mouse in a terminal picture, with the test as the terminal: Surflux's 3D window in
// symbols on a pseudo-terminal asks for mouse reports, a drag and the wheel written as the
// terminal would write them turn the surface and move the eye (new pages are dumped), a
// click alone does nothing, and the reports are off again when the window is left, while
// the program is stopped, and at the prompt, where a report types nothing. On Calcolith's
// formula screen in sixel and kitty a click picks the part under it.
#include <signal.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/terminal_display/pty_terminal.h"
#include "tests/tools/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using pty_testing::Terminal;

const std::string POINTER_ON = "\033[?1002h\033[?1006h";
const std::string POINTER_OFF = "\033[?1006l\033[?1002l";
const std::string PROMPT = "z= f(x,y)=";

std::size_t dumps_in(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

class TerminalMouseTest : public testing::Test {
 protected:
  void TearDown() override { stop(); }

  // program: a file of bin/; pictures: GFX_TERMINAL.
  void start(const char* program, const char* pictures) {
    stop();
    // A folder of its own: the tests run side by side, and each counts its own dumps.
    folder_ = test_tools::fresh_folder(fs::path(TEST_BINARY_DIR) /
                                       ("terminal_mouse_" + std::string(program) + "_" + pictures));
    dumps_ = folder_ / "dumps";
    fs::create_directories(dumps_);
    t_ = pty_testing::start_on_pty(std::string(TEST_BINARY_DIR) + "/bin/" + program, nullptr, [&] {
      setenv("GFX_TERMINAL", pictures, 1);
      setenv("GFX_DUMP_DIR", dumps_.c_str(), 1);
      (void)!chdir(folder_.c_str());
    });
    ASSERT_GT(t_.pid, 0);
  }
  void stop() {
    if (t_.pid <= 0) return;
    pty_testing::finish(t_);
    t_ = {};
    fs::remove_all(folder_);
  }

  // The function typed and every question answered as offered: the 3D window.
  void enter_window() {
    ASSERT_TRUE(t_.until([&] { return t_.has(PROMPT); })) << t_.output;
    t_.type("sin(x)*cos(y)\r");
    for (const char* question : {"X-Y Plot Size", "Grid steps", "Eye Pitch", "Eye Yaw", "Eye Roll", "Edit palette?",
                                 "Your Choice:"}) {
      ASSERT_TRUE(t_.until([&] { return t_.has(question); })) << question;
      t_.type("\r");
    }
    ASSERT_TRUE(t_.until([&] { return t_.has(POINTER_ON); })) << "reports asked for";
    settle();
  }

  // Waits until nothing has been drawn for a while; the number of pages dumped.
  std::size_t settle() {
    std::size_t count = dumps_in(dumps_);
    for (int quiet = 0; quiet < 5;) {
      const bool wrote = t_.read_for(100);
      const std::size_t now = dumps_in(dumps_);
      quiet = now == count && !wrote ? quiet + 1 : 0;
      count = now;
    }
    return count;
  }

  fs::path folder_, dumps_;
  Terminal t_;
};

TEST_F(TerminalMouseTest, ADragAndTheWheelTurnTheSurfaceAndReportsEndWithTheWindow) {
  start("surflux", "symbols");
  enter_window();
  const std::size_t first = settle();
  ASSERT_GT(first, 0u);

  t_.type("\033[<0;50;20M\033[<0;50;20m");  // a click: nothing to draw
  EXPECT_EQ(settle(), first);

  // Cut in two as a slow link may deliver it: still one drag, no keys typed.
  t_.type("\033[<0;50;20M\033[<32;53;2");
  t_.read_for(100);
  t_.type("0M\033[<32;56;21M\033[<0;56;21m");
  const std::size_t dragged = settle();
  EXPECT_GT(dragged, first) << "a drag draws new pictures";

  t_.type("\033[<65;50;20M\033[<65;50;20M");  // toward the user
  EXPECT_GT(settle(), dragged) << "the wheel draws new pictures";

  // Ctrl-Z: reports off while the shell has the terminal, on again when the program goes on
  // (a stop reaches this pseudo-terminal's program without stopping it: its group is orphaned).
  t_.output.clear();
  kill(t_.pid, SIGTSTP);
  EXPECT_TRUE(t_.until([&] { return t_.has_after(POINTER_OFF, POINTER_ON); }, 3000)) << "off and on around a stop";

  t_.output.clear();
  t_.type("q");
  EXPECT_TRUE(t_.until([&] { return t_.has(POINTER_OFF) && t_.has(PROMPT); })) << "off when the window is left";
  EXPECT_FALSE(t_.has(POINTER_ON));

  // At the prompt a report is swallowed whole: only the key typed after it is echoed.
  t_.read_for(300);
  t_.output.clear();
  t_.type("\033[<0;5;5M\033[<32;6;5M7");
  EXPECT_TRUE(t_.until([&] { return t_.has("7"); }, 3000));
  t_.read_for(300);
  EXPECT_EQ(t_.output.find('<'), std::string::npos) << t_.output;
  EXPECT_EQ(t_.output.find("5M"), std::string::npos) << t_.output;
}

// The terminal tells no cell size here, so a cell is 10 x 20 pixels and the 800 x 600 page
// is shown at its own size from the first cell; the formula's text cells are 8 x 16 from
// cell (5, 1). The picked part comes back with Up at the prompt (lower case: written back
// from the tree, not the line typed). Symbols: tmux_symbols_test.cpp.
TEST_F(TerminalMouseTest, AClickOnTheFormulaScreenPicksThePartUnderIt) {
  //    X
  // ───────
  //  Y + 2     the click: on the +, box cell (3, 2)
  const int page_x = (5 + 3) * 8 + 4, page_y = (1 + 2) * 16 + 8;
  const std::string cell = std::to_string(page_x / 10 + 1) + ";" + std::to_string(page_y / 20 + 1);
  for (const char* pictures : {"sixel", "kitty"}) {
    SCOPED_TRACE(pictures);
    start("calcolith", pictures);
    ASSERT_TRUE(t_.until([&] { return t_.has("f(x,y):"); })) << t_.output;
    t_.type("X/(Y+2)\r");
    for (const char* question : {"Input X:", "Input Y:", "Times to evaluate"}) {
      ASSERT_TRUE(t_.until([&] { return t_.has(question); })) << question;
      t_.type("1\r");
    }
    ASSERT_TRUE(t_.until([&] { return t_.has("Press a key"); }));
    t_.type(" ");
    ASSERT_TRUE(t_.until([&] { return t_.has(POINTER_ON); })) << "the formula screen asks for reports";
    const std::size_t first = settle();

    t_.type("\033[<0;1;1M\033[<0;1;1m");  // beside the formula: nothing to draw
    EXPECT_EQ(settle(), first);
    t_.type("\033[<0;" + cell + "M\033[<0;" + cell + "m");
    EXPECT_GT(settle(), first) << "the selection drawn anew";

    // The prompt is drawn once its edit waits for a key (keys typed earlier are dropped).
    t_.output.clear();
    t_.type("q");
    ASSERT_TRUE(t_.until([&] { return t_.has_after("Deleting Parser Tree", "f(x,y):"); }));
    t_.read_for(100);
    t_.output.clear();
    t_.type("\033[A");
    EXPECT_TRUE(t_.until([&] { return t_.has("y+2"); }, 3000)) << t_.output;
    EXPECT_FALSE(t_.has("(y+2")) << "the sum alone, not the whole formula";
  }
}

}  // namespace
