#pragma once
// A program on a pseudo-terminal whose other end is the test: what the program writes is
// read into output, and typed bytes (keys, answers, mouse reports) go to its input.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace pty_testing {

using Clock = std::chrono::steady_clock;

struct Terminal {
  pid_t pid = -1;
  int fd = -1;
  std::string output;

  // False when nothing came before the deadline; else all that has come, so that a program
  // writing pictures never waits for the test.
  bool read_for(int ms) {
    bool came = false;
    for (pollfd p{fd, POLLIN, 0}; poll(&p, 1, came ? 0 : ms) > 0;) {
      char buffer[65536];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      output.append(buffer, std::size_t(n));
      came = true;
    }
    return came;
  }
  template <typename Condition>
  bool until(Condition condition, int ms = 10000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
      if (Clock::now() > deadline) return false;
      read_for(50);
    }
    return true;
  }
  void type(const std::string& bytes) { (void)!write(fd, bytes.data(), bytes.size()); }
  bool has(const std::string& text) const { return output.find(text) != std::string::npos; }
  bool has_after(const std::string& first, const std::string& then) const {
    const std::size_t at = output.find(first);
    return at != std::string::npos && output.find(then, at + first.size()) != std::string::npos;
  }
};

// Runs `environment` (set_up) in the child, then the program, on a terminal of 100 x 40
// (or the size given) that says xterm-256color and no display server.
template <typename SetUp>
Terminal start_on_pty(const std::string& program, const char* argument, SetUp environment,
                      unsigned short columns = 100, unsigned short rows = 40) {
  Terminal t;
  winsize size{};
  size.ws_col = columns;
  size.ws_row = rows;
  t.pid = forkpty(&t.fd, nullptr, nullptr, &size);
  if (t.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("GFX_DISPLAY", "terminal", 1);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "KITTY_WINDOW_ID", "TMUX", "COLORTERM"}) unsetenv(name);
    environment();
    execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  return t;
}

inline void finish(Terminal& t) {
  kill(t.pid, SIGTERM);
  waitpid(t.pid, nullptr, 0);
  close(t.fd);
}

}  // namespace pty_testing
