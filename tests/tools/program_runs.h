#pragma once
// Running programs as a script would: a built program with its input from a file and its
// output kept, the same under low address-space limits, and a command's output read back.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/files.h"

namespace test_tools {

struct ProgramRun {
  int status = -1;  // the exit status, or 128 plus the signal that ended the program
  std::string out, err;
};

struct ProgramCall {
  std::string program{};  // a path
  std::vector<std::string> arguments{};
  std::string input{};                 // the bytes of standard input
  std::filesystem::path folder = ".";  // where the program runs
  // Shell assignments for the program's environment; no display unless the caller's
  // environment names one.
  std::string environment = "GFX_DISPLAY=${GFX_DISPLAY:-none}";
  std::string setup{};            // shell text run first (a ulimit)
  std::filesystem::path files{};  // where the runner's own run_* files go; folder when empty
};

// A double as an argument that reads back as the same double.
inline std::string round_trip_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Single quotes for the shell.
inline std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// What std::system's result says of the command's end, as ProgramRun::status.
inline int exit_status(int raw) {
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
}

// A program that hangs is ended after 20 s and shows as status 124.
inline ProgramRun run_program(const ProgramCall& call) {
  const std::filesystem::path files = std::filesystem::absolute(call.files.empty() ? call.folder : call.files);
  const std::string in = (files / "run_input.bin").string(), out = (files / "run_out.txt").string(),
                    err = (files / "run_err.txt").string();
  write_file(in, call.input);
  std::string command = call.setup + (call.setup.empty() ? "" : "; ") + "cd " + quoted(call.folder.string()) +
                        " && exec timeout -k 5 20 env " + call.environment + " " + quoted(call.program);
  for (const std::string& argument : call.arguments) command += " " + quoted(argument);
  command += " < " + quoted(in) + " > " + quoted(out) + " 2> " + quoted(err);
  ProgramRun run;
  run.status = exit_status(std::system(command.c_str()));
  run.out = read_file(out);
  run.err = read_file(err);
  return run;
}

// Runs the program in the current folder under address-space limits rising in small steps
// from the one at which the loader can no longer map it, so that memory runs out at every
// place in turn. Below the lowest limit at which the program itself reported oom_line, the
// libraries starting up before it are what fails: those runs are left out. The runs from
// there on, lowest first; none when the program never ran out of memory.
inline std::vector<ProgramRun> under_rising_memory_limits(const std::string& program, const std::string& input,
                                                          const std::string& oom_line) {
  auto limited = [&](long kib) {
    ProgramCall call{program, {}, input};
    call.setup = "ulimit -v " + std::to_string(kib);
    return run_program(call);
  };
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

// True when the shell finds the program.
inline bool have_program(const std::string& name) {
  return std::system(("command -v " + quoted(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// The standard output of a shell command; empty when it cannot be started.
inline std::string output_of(const std::string& command) {
  std::string text;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return text;
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0) text.append(chunk, n);
  return text;
}

}  // namespace test_tools
