// The terminal display asks the terminal what it can draw. Here the test is the terminal:
// the demo program runs on a pseudo-terminal whose other end answers like a sixel
// terminal, like kitty, or not at all, and GFX_TERMINAL decides without asking. The kind
// of picture drawn shows what was understood, and the keys the demo reports show that no
// answer reached it as keys.
#include <signal.h>
#include <sys/ioctl.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/kit_terminal/pty_terminal.h"

namespace {

using pty_testing::Clock;
using pty_testing::finish;
using pty_testing::Terminal;

const std::string QUERY_END = "\033[c";  // the attributes are asked last

Terminal start_demo(const char* pictures) {
  const std::string demo = std::string(TEST_BINARY_DIR) + "/bin/kit_demo";
  return pty_testing::start_on_pty(demo, "101", [&] {
    if (*pictures) setenv("GFX_TERMINAL", pictures, 1);
    else unsetenv("GFX_TERMINAL");
  });
}

bool sixel_picture(const Terminal& t) { return t.has("\033P"); }
bool kitty_picture(const Terminal& t) { return t.has("\033_Ga=T") || t.has("\033_Gf="); }
bool symbol_picture(const Terminal& t) {
  return t.has("\xf0\x9f\xac") || t.has("\xe2\x96");  // sextants, blocks
}

TEST(TerminalAnswersPtyTest, ThePictureFollowsTheAnswerAndNoAnswerBecomesAKey) {
  const struct {
    const char* name;
    const char* pictures;  // GFX_TERMINAL
    std::string answer;    // "" answers nothing
    bool (*drawn)(const Terminal&);
    bool asked;
  } cases[] = {
      {"sixel terminal", "", "\033[?63;1;2;4;6;9;15;22c", sixel_picture, true},
      {"kitty", "", "\033_Gi=31;OK\033\\\033[6;20;10t\033[?62;22c", kitty_picture, true},
      {"plain terminal", "", "\033[?62;22c", symbol_picture, true},
      {"silent terminal", "", "", symbol_picture, true},
      {"chosen: sixel", "sixel", "", sixel_picture, false},
      {"chosen: symbols", "symbols", "", symbol_picture, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Terminal t = start_demo(c.pictures);
    ASSERT_GT(t.pid, 0);
    if (c.asked) {
      ASSERT_TRUE(t.until([&] { return t.has(QUERY_END); })) << t.output;
      const auto asked_at = Clock::now();
      if (!c.answer.empty()) t.type(c.answer);
      EXPECT_TRUE(t.until([&] { return c.drawn(t); }, 3000));
      // A terminal that answers nothing costs the short wait only.
      EXPECT_LT(Clock::now() - asked_at, std::chrono::milliseconds(900));
    } else {
      EXPECT_TRUE(t.until([&] { return c.drawn(t); }));
      EXPECT_FALSE(t.has(QUERY_END));
    }
    t.type("a");
    t.type("q");
    EXPECT_TRUE(t.until([&] { return t.has("Keys before q: "); })) << t.output.substr(t.output.size() > 400 ? t.output.size() - 400 : 0);
    t.until([&] { return t.has("Press a key"); }, 2000);
    const std::size_t at = t.output.find("Keys before q: ");
    // Only the a: the line ends after its code (the screen leaves out the trailing blank).
    if (at != std::string::npos) {
      EXPECT_EQ(t.output.substr(at, 17), "Keys before q: 97");
      EXPECT_TRUE(t.output[at + 17] == '\r' || t.output[at + 17] == '\033') << t.output.substr(at, 40);
    }
    t.type("x");
    finish(t);
  }
}

// While a key is awaited the picture comes again, without a key, when the terminal changes
// size and when the program goes on after a stop (Ctrl-Z, then fg).
TEST(TerminalAnswersPtyTest, AResizeAndAContinueDrawThePictureAgain) {
  Terminal t = start_demo("symbols");
  ASSERT_GT(t.pid, 0);
  ASSERT_TRUE(t.until([&] { return symbol_picture(t); }));
  t.until([] { return false; }, 300);  // the first picture is complete
  t.output.clear();
  winsize smaller{};
  smaller.ws_col = 80;
  smaller.ws_row = 24;
  ioctl(t.fd, TIOCSWINSZ, &smaller);  // the terminal tells the program with SIGWINCH
  EXPECT_TRUE(t.until([&] { return symbol_picture(t); }, 3000)) << "after a resize";
  t.until([] { return false; }, 300);
  t.output.clear();
  kill(t.pid, SIGSTOP);
  kill(t.pid, SIGCONT);
  EXPECT_TRUE(t.until([&] { return symbol_picture(t); }, 3000)) << "after a stop";
  t.type("q");
  t.until([&] { return t.has("Press a key"); }, 2000);
  t.type("x");
  finish(t);
}

}  // namespace
