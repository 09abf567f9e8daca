#include "plotter/settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/variant.h"
#include "lineinput/history.h"
#include "platform/files/file_calls.h"
#include "tests/tools/console_testing.h"
#include "plotter/settings/plot_settings.h"
#include "tests/tools/files.h"
#include "tests/tools/scratch_folder.h"

namespace plotter {
namespace {

namespace fs = std::filesystem;

using test_tools::read_file;
using test_tools::write_file;

std::vector<std::string> entries(const lineinput::ExpressionHistory& history) {
  return {history.entries.begin(), history.entries.end()};
}

// Each test in a fresh folder of its own, with an empty history and zeroed settings.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    folder_ = test_tools::test_folder(fs::path(TEST_BINARY_DIR) / "settings_file_test");
    fs::current_path(folder_);
    ASSERT_EQ(lineinput::history_create(history), 0);
  }
  void TearDown() override {
    lineinput::history_destroy(history);
    fs::current_path(previous_);
  }

  // The answer to the save question typed after the initial "No" was erased.
  std::string save_with_keys(const std::string& keys) {
    platform::console_open_scripted(keys);
    settings_ask_and_save(settings, history);
    return platform::console_transcript();
  }

  PlotSettings settings;
  lineinput::ExpressionHistory history;
  fs::path folder_, previous_;
};

TEST_F(SettingsFileTest, NoFileReadsNothing) {
  EXPECT_EQ(settings_read(settings, history), 1);
  EXPECT_EQ(settings.grid, 0);
  EXPECT_TRUE(entries(history).empty());
}

// Anything but a regular file counts as a file that cannot be read, so the defaults apply:
// a folder reads as nothing, a device as endless bytes, a named pipe blocks.
TEST_F(SettingsFileTest, WhatIsNotARegularFileCannotBeRead) {
  auto expect_unreadable = [&](const char* what) {
    EXPECT_EQ(settings_read(settings, history), 1) << what;
    EXPECT_TRUE(entries(history).empty());
    fs::remove_all("Settings.DAT");
  };
  fs::create_directory("Settings.DAT");
  expect_unreadable("a folder");
  ASSERT_EQ(mkfifo("Settings.DAT", 0644), 0);
  expect_unreadable("a named pipe");
  fs::create_symlink("/dev/zero", "Settings.DAT");
  expect_unreadable("a link to a device");
}

// A read that fails half-way makes the whole file unreadable (the defaults then apply),
// rather than leave whatever fields came before the failure.
TEST_F(SettingsFileTest, ReadErrorCountsAsUnreadable) {
  std::string text;
  while (text.size() < 100000) text += "Grid=44\r\n";
  write_file("Settings.DAT", text);
  static int reads;
  reads = 0;
  platform::set_file_fault_hook([](platform::FileCall call) {
    return call == platform::FileCall::Read && ++reads == 2 ? EIO : 0;
  });
  EXPECT_EQ(settings_read(settings, history), 1);
  platform::set_file_fault_hook(nullptr);
  EXPECT_EQ(reads, 2);
}

TEST_F(SettingsFileTest, CommentsAndExpressionsOnlyLeaveTheFieldsZero) {
  write_file("Settings.DAT", "# comment\r\nFn=sin(x)\r\nFn=sin(x)\r\nFn=(null)\r\n");
  EXPECT_EQ(settings_read(settings, history), 0);
  EXPECT_EQ(entries(history), (std::vector<std::string>{"sin(x)", "sin(x)"}));
  EXPECT_EQ(settings.length, 0);
  EXPECT_EQ(settings.vMode, 0);
}

TEST_F(SettingsFileTest, LongLinesAreReadInPieces) {
  std::string filler(254, 'a');
  write_file("Settings.DAT", "Fn=" + filler + "\r\n" + filler + "grid=12\r\n");
  EXPECT_EQ(settings_read(settings, history), 0);
  EXPECT_EQ(entries(history), (std::vector<std::string>{std::string(251, 'a')}));
  EXPECT_EQ(settings.grid, 12);  // the piece after 254 characters is a line of its own
}

TEST_F(SettingsFileTest, WrittenFileReadsBackToTheSameFile) {
  settings = default_settings();
  settings.eyeYaw = 45;
  settings.eyeRoll = 120;
  settings.multiplier = 0.25;
  for (const char* text : {"sin(x)*cos(y)", "", "x^2+y^2"}) lineinput::history_add(history, text);
  char out[256];
  while (lineinput::history_back(history, out) == 0) {}  // the cursor on the oldest entry
  std::string transcript = save_with_keys("\b\byes\r");
  EXPECT_NE(transcript.find(" Save settings to file \"Settings.DAT\" before leaving? "),
            std::string::npos);
  EXPECT_NE(transcript.find(" Settings correctly saved."), std::string::npos);
  std::string first = read_file("Settings.DAT");
  EXPECT_NE(first.find("Fn=sin(x)*cos(y)\r\nFn=\r\nFn=x^2+y^2\r\n"), std::string::npos);

  PlotSettings written = settings;
  settings = PlotSettings{};
  lineinput::history_clear(history);
  ASSERT_EQ(settings_read(settings, history), 0);
  EXPECT_EQ(settings.eyeYaw, 45);
  EXPECT_EQ(settings.eyeRoll, 120);
  EXPECT_EQ(settings.multiplier, written.multiplier);
  write_file("Settings.DAT", "an older file");
  save_with_keys("\b\by\r");
  EXPECT_EQ(read_file("Settings.DAT"), first);
}

TEST_F(SettingsFileTest, OnlyAnAnswerStartingWithYSaves) {
  settings = default_settings();
  struct Case { std::string keys; bool saves; };
  const Case cases[] = {
      {"\r", false},                     // the initial No
      {"\b\bn\r", false},
      {std::string("\0H", 2), false},    // Up gives "back"
      {"\b\bok\r", false},
      {"\b\bY\r", true},
      {"\b\byes\r", true},
  };
  for (const Case& c : cases) {
    fs::remove("Settings.DAT");
    std::string transcript = save_with_keys(c.keys);
    EXPECT_EQ(fs::exists("Settings.DAT"), c.saves) << c.keys;
    EXPECT_EQ(transcript.find("Settings correctly saved.") != std::string::npos, c.saves);
  }
}

TEST_F(SettingsFileTest, FailedSaveKeepsTheOldFile) {
  settings = default_settings();
  fs::create_directory("Settings.DAT");  // nothing can be renamed over it
  write_file("Settings.DAT/inside", "kept");
  std::string transcript = save_with_keys("\b\by\r");
  EXPECT_NE(transcript.find("\n Error while creating/replacing file \"Settings.DAT\"."),
            std::string::npos);
  EXPECT_EQ(transcript.find("correctly saved"), std::string::npos);
  EXPECT_EQ(read_file("Settings.DAT/inside"), "kept");
  int files = 0;
  for ([[maybe_unused]] auto& entry : fs::directory_iterator(folder_)) ++files;
  EXPECT_EQ(files, 1);  // no temporary file left behind
}

// A save that fails half-way (here the disk fills at the first write) reports it, and the
// old file stays whole.
TEST_F(SettingsFileTest, FailedWriteIsReported) {
  settings = default_settings();
  write_file("Settings.DAT", "old");
  platform::set_file_fault_hook([](platform::FileCall call) { return call == platform::FileCall::Write ? ENOSPC : 0; });
  const std::string transcript = save_with_keys("\b\by\r");
  platform::set_file_fault_hook(nullptr);
  EXPECT_NE(transcript.find("\n Error while creating/replacing file \"Settings.DAT\"."), std::string::npos);
  EXPECT_EQ(transcript.find("correctly saved"), std::string::npos);
  EXPECT_EQ(read_file("Settings.DAT"), "old");
}

TEST_F(SettingsFileTest, SavedFileKeepsUsualPermissions) {
  settings = default_settings();
  save_with_keys("\b\by\r");
  auto permissions = fs::status("Settings.DAT").permissions();
  EXPECT_NE(permissions & fs::perms::owner_read, fs::perms::none);
  EXPECT_NE(permissions & fs::perms::others_read, fs::perms::none);
}

}  // namespace
}  // namespace plotter
