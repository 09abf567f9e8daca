#pragma once
// Running a built program with its input from a file, as a script would, and under low
// address-space limits.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace program_runs {

struct ProgramRun {
  int status = -1;  // the exit status, or 128 plus the signal that ended the program
  std::string out, err;
};

inline std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// program runs in the current folder with the bytes of input and GFX_DISPLAY as set (none
// when unset); setup is shell text run first (a ulimit); the input and output files go to
// files. A program that hangs is ended after 20 s and shows as status 124.
inline ProgramRun run_program(const std::string& program, const std::string& input, const std::string& setup = "",
                              const std::string& files = ".") {
  const std::string in = files + "/run_input.bin", out = files + "/run_out.txt", err = files + "/run_err.txt";
  std::ofstream(in, std::ios::binary) << input;
  const std::string command = setup + (setup.empty() ? "" : "; ") +
                              "exec timeout -k 5 20 env GFX_DISPLAY=${GFX_DISPLAY:-none} '" + program + "' < '" +
                              in + "' > '" + out + "' 2> '" + err + "'";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
  run.out = read_all(out);
  run.err = read_all(err);
  return run;
}

// Runs the program under address-space limits rising in small steps from the one at which
// the loader can no longer map it, so that memory runs out at every place in turn. Below the
// lowest limit at which the program itself reported oom_line, the libraries starting up
// before it are what fails: those runs are left out. The runs from there on, lowest first;
// none when the program never ran out of memory.
inline std::vector<ProgramRun> under_rising_memory_limits(const std::string& program, const std::string& input,
                                                          const std::string& oom_line) {
  auto limited = [&](long kib) { return run_program(program, input, "ulimit -v " + std::to_string(kib)); };
  long loads = 1L << 20, fails = 1024;  // KiB
  while (loads - fails > 64) {
    const long middle = (loads + fails) / 2;
    (limited(middle).status == 127 ? fails : loads) = middle;
  }
  std::vector<ProgramRun> runs;
  for (long kib = loads; kib < loads + 8192; kib += 128) {
    ProgramRun run = limited(kib);
    if (!runs.empty() || run.err == oom_line) runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace program_runs
