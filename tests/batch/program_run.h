#pragma once
// One of the built programs run in a folder of its own, its output and status kept.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"

namespace batch_test {

namespace fs = std::filesystem;

using test_support::file_bytes;
using test_support::write_bytes;

// Single quotes for the shell.
inline std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs bin/<program> with the arguments in folder, standard input from keys (empty when
// none), no display.
inline Outcome run_program(const fs::path& folder, const std::string& program,
                           const std::vector<std::string>& arguments, const std::string& keys = "",
                           const std::string& environment = "") {
  write_bytes(folder / "keys", keys);
  std::string command = "cd " + quoted(folder.string()) + " && GFX_DISPLAY=none " + environment + " " +
                        quoted(std::string(TEST_BINARY_DIR) + "/bin/" + program);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " <keys >out 2>err";
  const int raw = std::system(command.c_str());
  Outcome outcome;
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.out = file_bytes(folder / "out");
  outcome.err = file_bytes(folder / "err");
  return outcome;
}

// A fresh folder for the test, under the build folder.
inline fs::path test_folder(const std::string& name) {
  const fs::path folder = fs::path(TEST_BINARY_DIR) / "batch_test" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

}  // namespace batch_test
