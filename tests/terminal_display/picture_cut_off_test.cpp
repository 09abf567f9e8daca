// A signal while a picture is on its way to a terminal that reads slowly (an SSH link): the
// bytes that give the terminal back must not become part of the picture. The demo draws a
// sixel picture on a pseudo-terminal that the test reads a little at a time.
#include <signal.h>
#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "tests/terminal_display/pty_terminal.h"

namespace {

using pty_testing::Terminal;

const std::string PICTURE_START = "\033P0;1;0q";
const std::string STRING_END = "\033\\";
const std::string POINTER_OFF = "\033[?1006l";  // the first thing a restore writes

// Reads at most count bytes, as a slow link would take them.
void read_slowly(Terminal& t, std::size_t count) {
  char buffer[512];
  pollfd p{t.fd, POLLIN, 0};
  if (poll(&p, 1, 20) <= 0) return;
  const ssize_t n = read(t.fd, buffer, std::min(count, sizeof buffer));
  if (n > 0) t.output.append(buffer, std::size_t(n));
}

TEST(PictureCutOff, EveryRestoreFirstEndsThePicture) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGTSTP}) {
    SCOPED_TRACE(strsignal(signal_number));
    const std::string demo = std::string(TEST_BINARY_DIR) + "/bin/kit_demo";
    Terminal t = pty_testing::start_on_pty(demo, "107", [] { setenv("GFX_TERMINAL", "sixel", 1); });
    ASSERT_GT(t.pid, 0);
    for (int i = 0; i < 2000 && !t.has(PICTURE_START); ++i) read_slowly(t, 512);
    ASSERT_TRUE(t.has(PICTURE_START));
    const std::size_t picture = t.output.rfind(PICTURE_START);
    for (int i = 0; i < 20; ++i) read_slowly(t, 256);
    ASSERT_EQ(t.output.find(STRING_END, picture), std::string::npos) << "the picture is not on its way still";

    kill(t.pid, signal_number);
    EXPECT_TRUE(t.until([&] { return t.output.find(POINTER_OFF, picture) != std::string::npos; }));
    const std::size_t restore = t.output.find(POINTER_OFF, picture);
    const std::size_t end = t.output.find(STRING_END, picture);
    EXPECT_LT(end, restore) << "the restore went into the picture";
    if (signal_number == SIGTSTP) {
      kill(t.pid, SIGCONT);
      t.until([] { return false; }, 200);
      pty_testing::finish(t);
      continue;
    }
    // Once the program has closed the terminal, reads end at once, while its exit may take a
    // moment more on a busy machine: the wait is to a deadline, not a count of reads.
    int status = 0;
    EXPECT_TRUE(t.until([&] { return waitpid(t.pid, &status, WNOHANG) != 0 || (usleep(1000), false); }));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << "status " << status;
    close(t.fd);
  }
}

}  // namespace
