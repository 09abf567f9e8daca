// The terminal front end on a pseudo-terminal that says it is of any size: the screen is
// drawn, the keys are read and the program ends as it should, whatever the terminal claims.
#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/terminal_display/pty_terminal.h"

namespace {

using pty_testing::Terminal;

Terminal start_demo(unsigned short columns, unsigned short rows) {
  const std::string demo = std::string(TEST_BINARY_DIR) + "/bin/console_demo";
  return pty_testing::start_on_pty(demo, nullptr, [] {}, columns, rows);
}

void resize(const Terminal& t, unsigned short columns, unsigned short rows) {
  winsize size{};
  size.ws_col = columns;
  size.ws_row = rows;
  ioctl(t.fd, TIOCSWINSZ, &size);  // the program hears of it by SIGWINCH
}

// Ends with quit; false when the program was killed or ended otherwise.
bool quits_cleanly(Terminal& t) {
  t.type("quit\r");
  int status = 0;
  // Reads end at once when the program closes the terminal; its exit is awaited to a deadline.
  t.until([&] { return waitpid(t.pid, &status, WNOHANG) != 0 || (usleep(1000), false); });
  const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  pty_testing::finish(t);
  return clean;
}

// The largest sizes a terminal can tell, at the start and by a resize, for rows and columns.
TEST(TerminalSize, AnySizeTheTerminalTellsIsShownOrWaitedOut) {
  const struct {
    unsigned short columns, rows;
  } sizes[] = {{80, 32768}, {32768, 80}, {10000, 10000}, {65535, 65535}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
    Terminal from_start = start_demo(size.columns, size.rows);
    EXPECT_TRUE(from_start.until([&] { return from_start.has("demo> "); }, 5000)) << "at the start";
    EXPECT_TRUE(quits_cleanly(from_start));

    Terminal resized = start_demo(100, 40);
    ASSERT_TRUE(resized.until([&] { return resized.has("demo> "); }, 5000));
    resized.output.clear();
    resize(resized, size.columns, size.rows);
    EXPECT_TRUE(resized.until([&] { return resized.has("demo> "); }, 5000)) << "after a resize";
    EXPECT_TRUE(quits_cleanly(resized));
  }
}

// Too small stays a notice, and the keys wait until the terminal has grown.
TEST(TerminalSize, ASmallTerminalIsAskedToGrow) {
  Terminal t = start_demo(100, 40);
  ASSERT_TRUE(t.until([&] { return t.has("demo> "); }, 5000));
  resize(t, 60, 10);
  EXPECT_TRUE(t.until([&] { return t.has("Please enlarge it."); }, 5000));
  t.output.clear();
  resize(t, 20000, 20000);
  EXPECT_TRUE(t.until([&] { return t.has("demo> "); }, 5000));
  EXPECT_TRUE(quits_cleanly(t));
}

}  // namespace
