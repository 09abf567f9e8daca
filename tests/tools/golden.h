#pragma once
// Golden files: the expected output of a test, kept beside it and read through by hand.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/tools/files.h"

namespace test_tools {

// The golden file's text. With UPDATE_GOLDEN set, actual is written to it first, to be read
// through before it is committed.
inline std::string golden_text(const std::filesystem::path& golden, const std::string& actual) {
  if (std::getenv("UPDATE_GOLDEN") != nullptr) write_file(golden, actual);
  return read_file(golden);
}

}  // namespace test_tools
