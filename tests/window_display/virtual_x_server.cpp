/*
 * Runs Xvfb as a child process for tests. Starting it forks the server and reads its display
 * number back through a pipe; stopping it signals and reaps the child whose id was kept.
 */
#include "virtual_x_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kit_test {

std::string run_with_output(const std::string& command) {
  std::string out = test_tools::output_of(command);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

bool VirtualXServer::start(std::string& why) {
  if (!have_program("Xvfb")) {
    why = "Xvfb is not installed";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe";
    return false;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's copy closed, read meets end of file if the child exits early, instead of
  // waiting out the poll.
  close(fds[1]);
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c;
  while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    stop();
    why = "Xvfb did not start";
    return false;
  }
  display_ = ":" + number;
  return true;
}

void VirtualXServer::stop() {
  // The guard matters because kill with -1 would signal every process it may; it also lets stop
  // run twice.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

}  // namespace kit_test
