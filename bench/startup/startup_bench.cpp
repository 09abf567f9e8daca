// Whole-process start-up time: starts a program N times with its keys on a pipe, reads
// its output to the end and waits for it, and prints the median and the quartiles of the
// wall-clock time per run. The environment is passed on as it is, so
// `GFX_DISPLAY=none startup_bench 200 'quit\r' build/bin/calcolith` times a text-only run.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// "\r" and "\n" in the key text stand for CR and LF, so that a shell can pass them.
std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'r' || text[i + 1] == 'n')) {
      out += text[++i] == 'r' ? '\r' : '\n';
    } else {
      out += text[i];
    }
  }
  return out;
}

// One run: microseconds from spawn to the end of the program, -1 when it cannot start.
double run_once(char* const argv[], const std::string& keys) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (failed == 0 && write(in[1], keys.data(), keys.size()) < 0) {
    // the program ended before it read its keys: its time still counts
  }
  close(in[1]);
  char buffer[4096];
  while (read(out[0], buffer, sizeof buffer) > 0) {
  }
  close(out[0]);
  int status = 0;
  if (failed == 0) waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  if (failed != 0) return -1;
  return std::chrono::duration<double, std::micro>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS KEYS PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::string keys = unescape(argv[2]);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double micros = run_once(argv + 3, keys);
    if (micros < 0) {
      std::fprintf(stderr, "cannot start %s\n", argv[3]);
      return 1;
    }
    times.push_back(micros);
  }
  std::sort(times.begin(), times.end());
  auto at = [&](double fraction) { return times[std::size_t(fraction * (times.size() - 1))] / 1000.0; };
  std::printf("%-40s runs %4d  median %7.2f ms  quartiles %7.2f .. %7.2f ms\n", argv[3], runs,
              at(0.5), at(0.25), at(0.75));
  return 0;
}
