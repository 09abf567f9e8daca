#pragma once
// One of the built programs run in a folder of its own with no display, its output and
// status kept.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/files.h"
#include "tests/tools/program_runs.h"
#include "tests/tools/scratch_folder.h"

namespace batch_test {

namespace fs = std::filesystem;

using test_tools::quoted;
using test_tools::read_file;
using test_tools::write_file;
using Outcome = test_tools::ProgramRun;

// Runs bin/<program> with the arguments in folder, standard input from keys (empty when
// none); environment is more shell assignments for it.
inline Outcome run_program(const fs::path& folder, const std::string& program,
                           const std::vector<std::string>& arguments, const std::string& keys = "",
                           const std::string& environment = "") {
  test_tools::ProgramCall call{std::string(TEST_BINARY_DIR) + "/bin/" + program, arguments, keys, folder};
  call.environment = "GFX_DISPLAY=none " + environment;
  return test_tools::run_program(call);
}

// A fresh folder for the test, under the build folder.
inline fs::path test_folder(const std::string& name) {
  return test_tools::fresh_folder(fs::path(TEST_BINARY_DIR) / "batch_test" / name);
}

}  // namespace batch_test
