#pragma once
// Whole Surflux sessions in-process: each test in a fresh folder of its own (so the
// repository's Settings.DAT, LOGO.BMP and shot.BMP stay untouched), no graphics display,
// keys from a script, and the transcript compared with a golden file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/variant.h"
#include "tests/tools/console_testing.h"
#include "plotter/shell/plotter_run.h"
#include "tests/tools/files.h"
#include "tests/tools/golden.h"
#include "tests/tools/scratch_folder.h"

namespace plotter::testing {

namespace fs = std::filesystem;

using test_tools::read_file;
using test_tools::write_file;

// Keys that wipe the offered answer of an edit and type another one.
inline std::string answer(const std::string& text) { return std::string(12, '\b') + text + "\r"; }

// Enter at every question of the settings review, as offered.
inline std::string accept_settings() { return std::string(7, '\r'); }

inline const std::string UP{"\0H", 2};
inline const std::string DOWN{"\0P", 2};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    folder_ = test_tools::test_folder(fs::path(TEST_BINARY_DIR) / "plotter_shell_test");
    fs::current_path(folder_);
    setenv("GFX_DISPLAY", "none", 1);
    unsetenv("GFX_DUMP_DIR");
  }
  void TearDown() override {
    unsetenv("GFX_DUMP_DIR");
    setenv("GFX_DISPLAY", "none", 1);
    fs::current_path(previous_);
  }

  // The program's run on the keys; the exit status, 3 when the keys ran out as main gives.
  int run(const std::string& keys) {
    platform::console_open_scripted(keys);
    try {
      return run_surflux();
    } catch (const platform::InputEnded&) {
      return 3;
    }
  }

  // The transcript against golden/<name>.txt. With UPDATE_GOLDEN set the file is rewritten
  // instead, to be read through by hand before it is committed.
  void expect_golden(const std::string& name) {
    const fs::path golden = fs::path(TEST_SOURCE_DIR) / "golden" / (name + ".txt");
    const std::string transcript = platform::console_transcript();
    EXPECT_EQ(transcript, test_tools::golden_text(golden, transcript)) << "golden " << golden;
  }

  fs::path folder_;
  fs::path previous_;
};

}  // namespace plotter::testing
