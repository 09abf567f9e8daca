#pragma once
// A fresh folder per test, and the little file handling the tests share.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/tools/files.h"
#include "tests/tools/scratch_folder.h"

namespace platform::testing {

namespace fs = std::filesystem;

using test_tools::read_file;
using test_tools::write_file;

inline mode_t mode_of(const fs::path& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status.st_mode & 07777;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_tools::test_folder(fs::path(TEST_BINARY_DIR) / "files_test");
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }


 public:
  fs::path at(const std::string& name) const { return folder_ / name; }

  // Every name in the folder: a leftover temporary file shows up here.
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) found.insert(entry.path().filename());
    return found;
  }

  fs::path folder_;
};

}  // namespace platform::testing
