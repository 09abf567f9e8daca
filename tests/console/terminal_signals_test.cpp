#include "platform/console/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace platform {
namespace {

void mine(int) {}

void (*handler_of(int signal_number))(int) {
  struct sigaction action {};
  sigaction(signal_number, nullptr, &action);
  return action.sa_handler;
}

// The front end installs once before the terminal library starts and again with the bytes
// that leave its screen mode: removing must still bring back what was there first.
TEST(TerminalSignals, InstallingTwiceStillRestoresTheOriginals) {
  struct sigaction own {};
  own.sa_handler = mine;
  sigemptyset(&own.sa_mask);
  struct sigaction before_int {}, before_term {};
  sigaction(SIGINT, &own, &before_int);
  sigaction(SIGTERM, &own, &before_term);

  termios modes {};
  terminal_signals_install(modes, "");
  EXPECT_NE(handler_of(SIGINT), mine);
  terminal_signals_install(modes, "\x1b[0m");
  terminal_signals_remove();
  EXPECT_EQ(handler_of(SIGINT), mine);
  EXPECT_EQ(handler_of(SIGTERM), mine);
  terminal_signals_remove();  // a second remove changes nothing
  EXPECT_EQ(handler_of(SIGINT), mine);

  sigaction(SIGINT, &before_int, nullptr);
  sigaction(SIGTERM, &before_term, nullptr);
}

// A calling shell tells an interrupted child from one that chose its status by how it ended.
TEST(TerminalSignals, CtrlCEndsByTheSignalItself) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int nothing = open("/dev/null", O_RDONLY);  // the restore must not reach a real terminal
    dup2(nothing, STDIN_FILENO);
    termios modes {};
    terminal_signals_install(modes, "");
    raise(SIGINT);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
}

void library_stop(int) { (void)!write(STDOUT_FILENO, "[stopped]", 9); }

// A stop goes through the terminal library's own handler, with the bytes of a mode that
// library does not know written around it; once they are cleared, only the library's.
TEST(TerminalSignals, AStopWritesTheModesOffAndOnAroundTheLibrarysHandler) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    struct sigaction library {};
    library.sa_handler = library_stop;
    sigemptyset(&library.sa_mask);
    sigaction(SIGTSTP, &library, nullptr);
    termios modes {};
    terminal_signals_install(modes, "");
    terminal_signals_around_stop("[off]", "[on]");
    raise(SIGTSTP);
    terminal_signals_around_stop("", "");
    raise(SIGTSTP);
    terminal_signals_remove();
    const char* after = handler_of(SIGTSTP) == library_stop ? "[library's again]" : "[not the library's]";
    (void)!write(STDOUT_FILENO, after, std::strlen(after));
    _exit(0);
  }
  close(out[1]);
  std::string written;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) written.append(buffer, std::size_t(n));
  close(out[0]);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(written, "[off][stopped][on][stopped][library's again]");
}

}  // namespace
}  // namespace platform
