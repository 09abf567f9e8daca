#include "platform/console/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
}  // namespace platform
