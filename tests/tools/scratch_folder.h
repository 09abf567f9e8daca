#pragma once
// Folders for tests to write in: one named for the test that is left for a look afterwards,
// or one of the process's own that goes away with its scope.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace test_tools {

namespace fs = std::filesystem;

// The folder, emptied or made.
inline fs::path fresh_folder(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// A fresh folder under parent named for the running test.
inline fs::path test_folder(const fs::path& parent) {
  return fresh_folder(parent / ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// A fresh folder in the system's temporary folder, its name ending in the process number so
// that tests running side by side never share one; removed with everything in it at the end.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(fresh_folder(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid())))) {}
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

}  // namespace test_tools
