// The terminal display asks the terminal what it can draw. Here the test is the terminal:
// the demo program runs on a pseudo-terminal whose other end answers like a sixel
// terminal, like kitty, or not at all, and GFX_TERMINAL decides without asking. The kind
// of picture drawn shows what was understood, and the keys the demo reports show that no
// answer reached it as keys. Then the demo runs in tmux on that pseudo-terminal, and the
// pictures have to come through tmux to it.
#include <signal.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/terminal_display/pty_terminal.h"
#include "tests/tools/bmp_reading.h"
#include "tests/tools/files.h"
#include "tests/tools/program_runs.h"
#include "tests/tools/scratch_folder.h"
#include "tests/tools/sixel_reading.h"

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

// The page, 8-bit, as percent of each pixel's red, green and blue, shrunk to width x height
// by the area each picture pixel covers: the reference the terminal's picture is held to.
std::vector<std::array<double, 3>> area_average(const test_tools::Bitmap& page, int width, int height) {
  std::vector<std::array<double, 3>> out(std::size_t(width) * height);
  const double sx = double(page.width) / width, sy = double(page.height) / height;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      std::array<double, 3> sum{};
      for (int y = int(j * sy); y < page.height && y < (j + 1) * sy; ++y)
        for (int x = int(i * sx); x < page.width && x < (i + 1) * sx; ++x) {
          const double share = (std::min((i + 1) * sx, x + 1.0) - std::max(i * sx, double(x))) *
                               (std::min((j + 1) * sy, y + 1.0) - std::max(j * sy, double(y)));
          const std::uint8_t* bgr = &page.palette[4 * page.at(x, y)];
          for (int c = 0; c < 3; ++c) sum[c] += share * bgr[2 - c];
        }
      for (int c = 0; c < 3; ++c) out[std::size_t(j) * width + i][c] = sum[c] / (sx * sy) * 100 / 255;
    }
  return out;
}

// A page larger than the terminal comes shrunk by area averaging, so that the one-pixel
// strokes of its text fade rather than drop out: each picture pixel close to the mean of
// the page pixels it covers (the page dump), in no more colours than the terminal tells it
// has registers, or 256 where it does not tell.
TEST(TerminalAnswersPtyTest, ALargerPageComesAsItsAreaAverage) {
  const struct {
    const char* name;
    std::string registers;  // the answer
    std::size_t most;
    double mean_error, far_share;  // in percent; the share of pixels off by over 10%
  } cases[] = {
      // Sampling the page's pixels is off by 1.8% on average here, 5.5% of pixels by over 10%.
      {"256 registers untold", "", 256, 0.5, 0.5},
      // 16 colours for a page of the colour cube: close only on average.
      {"16 registers told", "\033[?1;0;16S", 16, 1.5, 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dumps = test_tools::fresh_folder(std::string(TEST_BINARY_DIR) + "/terminal_answers_shrunk");
    const std::string demo = std::string(TEST_BINARY_DIR) + "/bin/kit_demo";
    Terminal t = pty_testing::start_on_pty(demo, "101", [&] {
      unsetenv("GFX_TERMINAL");
      setenv("GFX_DUMP_DIR", dumps.c_str(), 1);
    });
    ASSERT_GT(t.pid, 0);
    ASSERT_TRUE(t.until([&] { return t.has(QUERY_END); })) << t.output;
    // Cells of 6 x 13: 100 x 39 cells hold 600 x 507 pixels, where 640 x 480 is 600 x 450.
    t.type("\033[6;13;6t" + c.registers + "\033[?63;1;2;4;6;9;15;22c");
    const std::string start = "\033P0;1;0q\"1;1;600;450";
    ASSERT_TRUE(t.until([&] { return t.has_after(start, "\033\\"); })) << t.output.substr(0, 400);
    const std::size_t at = t.output.find(start);
    const auto picture = test_tools::decode_sixel(t.output.substr(at, t.output.find("\033\\", at) + 2 - at));
    const auto page = test_tools::read_bitmap(test_tools::read_file(dumps / "0001.bmp"));
    ASSERT_EQ(page.width, 640);
    EXPECT_LE(picture.registers.size(), c.most);
    const auto expected = area_average(page, 600, 450);
    double error = 0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_TRUE(picture.registers.count(picture.pixels[i])) << "pixel " << i;
      const auto& got = picture.registers.at(picture.pixels[i]);
      double worst = 0;
      for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(got[k] - expected[i][k]));
      error += worst;
      far += worst > 10;
    }
    EXPECT_LT(error / double(expected.size()), c.mean_error);
    EXPECT_LT(100.0 * double(far) / double(expected.size()), c.far_share);
    t.type("q");
    t.until([&] { return t.has("Press a key"); }, 2000);
    t.type("x");
    finish(t);
  }
}

// --- Through tmux ------------------------------------------------------------------------

// The terminal tmux runs in, answering tmux's own questions as the terminal named in
// XTVERSION would (tmux 3.3 asks that and the secondary attributes; later ones ask the
// primary attributes too, where 4 is sixel), and the primary attributes the program asks
// through the passthrough, unless silent.
struct OuterTerminal {
  Terminal terminal;
  std::string xtversion;
  bool silent = false;         // the primary attributes go unanswered
  std::size_t looked[4] = {};  // how far the output was searched for each question

  void answer_questions() {
    const std::string& out = terminal.output;
    const std::pair<std::string, std::string> answers[] = {{"\033[c", silent ? "" : "\033[?62;4;22c"},
                                                           {"\033[>c", "\033[>1;11602;0c"},
                                                           {"\033[>q", "\033P>|" + xtversion + "\033\\"},
                                                           {"\033[16t", "\033[6;20;10t"}};
    for (std::size_t i = 0; i < std::size(answers); ++i) {
      const auto& [question, answer] = answers[i];
      for (std::size_t at; (at = out.find(question, looked[i])) != std::string::npos;) {
        if (!answer.empty()) terminal.type(answer);
        looked[i] = at + question.size();
      }
      if (out.size() >= question.size()) looked[i] = std::max(looked[i], out.size() - question.size() + 1);
    }
  }
  template <typename Condition>
  bool until(Condition condition, int ms = 10000) {
    return terminal.until([&] {
      answer_questions();
      return condition();
    }, ms);
  }
};

class TmuxPicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test_tools::have_program("tmux")) GTEST_SKIP() << "tmux is not installed";
    base = "kit-tmux-pictures-" + std::to_string(getpid());
    folder = std::string(TEST_BINARY_DIR) + "/" + base;
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    kill_server();
    std::filesystem::remove_all(folder);
  }
  // kill-server returns before the server is gone, so each start takes a socket of its own:
  // a client of the next start must never reach the server that is still going away.
  void kill_server() { test_tools::output_of("tmux -L " + socket + " kill-server 2>/dev/null"); }
  // The client may be stuck writing to a terminal no longer read: it is killed outright.
  void end(OuterTerminal& outer) {
    kill_server();
    kill(outer.terminal.pid, SIGKILL);
    waitpid(outer.terminal.pid, nullptr, 0);
    close(outer.terminal.fd);
  }

  // The demo in a tmux session on the outer terminal; its standard error goes to a file.
  void start(OuterTerminal& outer, bool passthrough) {
    socket = base + "-" + std::to_string(++starts);
    const std::string config = folder + "/tmux.conf";
    std::ofstream(config) << "set -g allow-passthrough " << (passthrough ? "on" : "off") << "\n";
    const std::string demo = std::string(TEST_BINARY_DIR) + "/bin/kit_demo";
    // The demo starts once tmux knows its client's terminal, as it does long before anyone
    // types a command.
    const std::string command = "until [ -n \"$(tmux display -p '#{client_termtype}')\" ]; do sleep 0.05; done; " +
                                demo + " 101 2>" + errors();
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 40;
    size.ws_xpixel = 1000;
    size.ws_ypixel = 800;
    outer.terminal.pid = forkpty(&outer.terminal.fd, nullptr, nullptr, &size);
    if (outer.terminal.pid == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("GFX_DISPLAY", "terminal", 1);
      for (const char* name : {"TMUX", "TMUX_PANE", "STY", "GFX_TERMINAL", "DISPLAY", "WAYLAND_DISPLAY", "KITTY_WINDOW_ID"})
        unsetenv(name);
      execlp("tmux", "tmux", "-L", socket.c_str(), "-f", config.c_str(), "new-session", command.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  std::string errors() const { return folder + "/errors"; }

  std::string base, socket, folder;
  int starts = 0;
};

const std::string SIXEL_START = "\033P0;1;0q\"1;1;640;480";  // the demo's page, whole
const std::string KITTY_START = "\033_Ga=T,f=100,";

TEST_F(TmuxPicturesTest, PixelsPassThroughWhenTmuxLetsThem) {
  const struct {
    const char* terminal;
    const std::string& start;
  } cases[] = {{"foot(1.16.2)", SIXEL_START}, {"kitty(0.26.5)", KITTY_START}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.terminal);
    OuterTerminal outer;
    outer.xtversion = c.terminal;
    start(outer, true);
    ASSERT_GT(outer.terminal.pid, 0);
    // Unwrapped by tmux, placed at the pane's first cell.
    EXPECT_TRUE(outer.until([&] { return outer.terminal.has("\033[1;1H" + c.start); }))
        << outer.terminal.output.substr(0, 2000);
    EXPECT_FALSE(outer.terminal.has("\033Ptmux;"));
    end(outer);
  }
}

// A terminal that tmux knows by no name (nor, before tmux 3.4, by its features) is asked
// through the passthrough, and its own answer says sixel; the answer never reaches the
// program as keys. One that does not answer gets symbols, and tmux, asked in its place,
// gets no kitty query to take for the pane's title.
TEST_F(TmuxPicturesTest, ATerminalKnownByNoNameIsAskedThroughThePassthrough) {
  for (const bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "silent" : "answering");
    OuterTerminal outer;
    outer.xtversion = "XTerm(379)";
    outer.silent = silent;
    start(outer, true);
    ASSERT_GT(outer.terminal.pid, 0);
    EXPECT_TRUE(outer.until([&] { return outer.terminal.has("\033[c"); })) << "asked";
    if (silent) {
      EXPECT_TRUE(outer.until([&] { return symbol_picture(outer.terminal); })) << outer.terminal.output.substr(0, 2000);
      EXPECT_FALSE(outer.terminal.has("\033P0;1;0q"));
      EXPECT_EQ(test_tools::output_of("tmux -L " + socket + " display -p '#{pane_title}'").find("Gi="), std::string::npos);
    } else {
      EXPECT_TRUE(outer.until([&] { return outer.terminal.has("\033[1;1H" + SIXEL_START); }))
          << outer.terminal.output.substr(0, 2000);
    }
    outer.terminal.type("a");
    outer.terminal.type("q");
    // Only the "a" came before q: 97 and no further code, whatever tmux writes after it to
    // move its cursor.
    const auto only_a = [&] {
      const std::string keys = "Keys before q: 97";
      const std::size_t at = outer.terminal.output.find(keys);
      if (at == std::string::npos || at + keys.size() + 2 > outer.terminal.output.size()) return false;
      const std::string after = outer.terminal.output.substr(at + keys.size(), 2);
      return !std::isdigit(static_cast<unsigned char>(after[0])) &&
             !(after[0] == ' ' && std::isdigit(static_cast<unsigned char>(after[1])));
    };
    EXPECT_TRUE(outer.until(only_a, 5000))
        << outer.terminal.output.substr(outer.terminal.output.size() > 600 ? outer.terminal.output.size() - 600 : 0);
    end(outer);
  }
}

TEST_F(TmuxPicturesTest, WithoutPassthroughSymbolsAndOneHint) {
  OuterTerminal outer;
  outer.xtversion = "foot(1.16.2)";
  start(outer, false);
  ASSERT_GT(outer.terminal.pid, 0);
  EXPECT_TRUE(outer.until([&] { return symbol_picture(outer.terminal); })) << outer.terminal.output.substr(0, 2000);
  outer.until([] { return false; }, 500);
  EXPECT_FALSE(outer.terminal.has("\033P0;1;0q"));
  outer.terminal.type("q");
  outer.until([&] { return outer.terminal.has("Keys before q"); }, 3000);
  std::ifstream file(errors());
  const std::string said((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string hint = "set -g allow-passthrough on";
  const std::size_t first = said.find(hint);
  EXPECT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find(hint, first + 1), std::string::npos) << said;
  end(outer);
}

}  // namespace
