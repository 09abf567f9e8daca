// The kit with its display chosen at mode set, page dumps and the console guest, with
// the scripted console (not a terminal) and no display server.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/console_testing.h"
#include "platform/raster/kit_draw.h"
#include "platform/screen/kit_screen.h"
#include "tests/tools/bmp_reading.h"
#include "tests/tools/files.h"
#include "tests/tools/scratch_folder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class KitScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    console_open_scripted("");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("GFX_DUMP_DIR");
    setenv("GFX_DISPLAY", "none", 1);
    dumps = test_tools::test_folder(fs::path(TEST_BINARY_DIR) / "kit_screen_dumps");
  }
  void TearDown() override {
    screen.set_mode(KIT_MODE_TEXT);
    unsetenv("GFX_DUMP_DIR");
  }

  std::vector<unsigned char> dump(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.bmp", number);
    const std::string bytes = test_tools::read_file(dumps / name);
    return {bytes.begin(), bytes.end()};
  }
  int dump_count() { return int(std::distance(fs::directory_iterator(dumps), fs::directory_iterator())); }

  KitScreen screen;
  fs::path dumps;
};

using test_tools::little32;

TEST_F(KitScreenTest, ModeSetCodes) {
  // The cause goes to standard error (the scripted console is no terminal), once.
  const struct {
    const char* display;
    std::int16_t mode;
    std::int16_t code;
    const char* cause;
  } cases[] = {
      {"none", 0x101, MODE_OK, ""},
      {"none", 0x107, MODE_OK, ""},
      {"", 0x103, MODE_OK, ""},  // automatic: no server, no terminal, so none, silently
      {"none", 0x102, MODE_ERROR_UNKNOWN_MODE, ""},
      {"none", 0, MODE_ERROR_UNKNOWN_MODE, ""},
      {"sixel", 0x101, MODE_ERROR_UNKNOWN_DISPLAY,
       "graphics: GFX_DISPLAY=sixel names no display (window, terminal or none)\n"},
      {"sixel", 0x101, MODE_ERROR_UNKNOWN_DISPLAY, ""},  // said once is enough
      {"terminal", 0x101, MODE_ERROR_NO_DISPLAY,
       "graphics: no terminal picture: standard input and output are not a terminal\n"},
      {"window", 0x101, MODE_ERROR_NO_DISPLAY,
       "graphics: no window: neither DISPLAY nor WAYLAND_DISPLAY is set\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.display << " " << c.mode);
    setenv("GFX_DISPLAY", c.display, 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(screen.set_mode(c.mode), c.code);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.cause);
    // Kept for the program's message, every time: only a display that failed has a cause.
    EXPECT_EQ(screen.display_failure().empty(), c.code == MODE_OK || c.code == MODE_ERROR_UNKNOWN_MODE);
    if (c.code == MODE_OK) {
      EXPECT_GT(screen.kit().width, 0);
    } else {
      EXPECT_EQ(screen.kit().width, 0);  // nothing to draw on, nothing to crash on
      EXPECT_EQ(screen.kit().mode, KIT_MODE_TEXT);
    }
    EXPECT_EQ(screen.set_mode(KIT_MODE_TEXT), MODE_OK);
  }
  setenv("GFX_DISPLAY", "none", 1);
  ASSERT_EQ(screen.set_mode(0x105), MODE_OK);
  EXPECT_EQ(screen.set_mode(0x106), MODE_ERROR_UNKNOWN_MODE);
  EXPECT_EQ(screen.kit().width, 0);  // a failed set from a graphics mode also ends in text
}

TEST_F(KitScreenTest, PresentsDumpTheShownPageWithItsPaletteWhenItChanged) {
  setenv("GFX_DUMP_DIR", dumps.c_str(), 1);
  ASSERT_EQ(screen.set_mode(0x101), MODE_OK);
  Kit& kit = screen.kit();
  kit_set_color(kit, 7);
  kit_write_pixel(kit, 0, 479);  // bottom left: the first pixel of the file
  kit_write_pixel(kit, 639, 0);  // top right: the last
  screen.show_page(0);
  ASSERT_EQ(dump_count(), 1);
  const auto bmp = dump(1);
  ASSERT_EQ(bmp.size(), 1078u + 640 * 480);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(little32(bmp, 2), bmp.size());
  EXPECT_EQ(little32(bmp, 10), 1078u);
  EXPECT_EQ(little32(bmp, 18), 640u);
  EXPECT_EQ(little32(bmp, 22), 480u);
  EXPECT_EQ(bmp[28], 8);
  EXPECT_EQ(bmp[54 + 4 * 1 + 0], 168);  // entry 1: blue 42 << 2
  EXPECT_EQ(bmp[54 + 4 * 1 + 2], 0);
  EXPECT_EQ(bmp[1078], 7);
  EXPECT_EQ(bmp.back(), 7);

  screen.show_page(0);  // the same picture again: no new dump
  EXPECT_EQ(dump_count(), 1);
  kit_set_palette_entry(kit, 7, 63, 0, 0);
  screen.show_page(0);
  EXPECT_EQ(dump_count(), 2);
  EXPECT_EQ(dump(2)[54 + 4 * 7 + 2], 252);

  kit_set_draw_page(kit, 1);  // the hidden page does not count until it is shown
  kit_move_to(kit, 0, 0);
  kit_fill_rect_to(kit, 639, 479);
  screen.show_page(0);
  EXPECT_EQ(dump_count(), 2);
  screen.show_page(1);
  ASSERT_EQ(dump_count(), 3);
  EXPECT_EQ(dump(3)[1078 + 5000], 7);
}

TEST_F(KitScreenTest, EveryKeyWaitInAGraphicsModePresentsFirst) {
  setenv("GFX_DUMP_DIR", dumps.c_str(), 1);
  ASSERT_EQ(screen.set_mode(0x103), MODE_OK);
  kit_set_color(screen.kit(), 15);
  kit_write_pixel(screen.kit(), 10, 10);
  // The script has no keys: the wait presents, then finds the input at its end.
  EXPECT_THROW(console_getch(), InputEnded);
  EXPECT_EQ(dump_count(), 1);
  kit_write_pixel(screen.kit(), 11, 10);
  screen.set_mode(KIT_MODE_TEXT);  // the text mode detaches: no more presents
  EXPECT_THROW(console_getch(), InputEnded);
  EXPECT_EQ(dump_count(), 1);
}

TEST_F(KitScreenTest, NoDumpsWithoutTheFolderAndNumberingFollowsTheFolder) {
  ASSERT_EQ(screen.set_mode(0x101), MODE_OK);
  kit_write_pixel(screen.kit(), 1, 1);
  screen.show_page(0);
  EXPECT_EQ(dump_count(), 0);
  setenv("GFX_DUMP_DIR", dumps.c_str(), 1);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(screen.set_mode(0x101), MODE_OK);  // read at every mode set
    kit_write_pixel(screen.kit(), 1, 1);
    screen.show_page(0);
  }
  EXPECT_EQ(dump_count(), 2);  // 0001 and 0002: the count goes on in the same folder
  EXPECT_FALSE(dump(2).empty());
}

TEST_F(KitScreenTest, DumpsGoOnAfterTheHighestNumberAndAMissingFolderIsMade) {
  const fs::path folder = dumps / "made" / "here";
  std::ofstream(dumps / "0041.bmp") << "older";
  std::ofstream(dumps / "notes.txt") << "not a dump";
  std::ofstream(dumps / "9.bmp") << "not one of ours";
  setenv("GFX_DUMP_DIR", dumps.c_str(), 1);
  ASSERT_EQ(screen.set_mode(0x101), MODE_OK);
  kit_write_pixel(screen.kit(), 1, 1);
  screen.show_page(0);
  EXPECT_EQ(dump(42).size(), 1078u + 640 * 480);
  EXPECT_EQ(dump(41).size(), 5u);  // left alone

  setenv("GFX_DUMP_DIR", folder.c_str(), 1);
  ASSERT_EQ(screen.set_mode(0x101), MODE_OK);
  screen.show_page(0);
  EXPECT_TRUE(fs::exists(folder / "0001.bmp"));
}

TEST_F(KitScreenTest, AFolderThatCannotBeMadeIsReportedOnce) {
  std::ofstream(dumps / "file") << "in the way";
  const std::string folder = (dumps / "file" / "dumps").string();
  setenv("GFX_DUMP_DIR", folder.c_str(), 1);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(screen.set_mode(0x101), MODE_OK);  // the picture is still shown
    screen.show_page(0);
    screen.set_mode(KIT_MODE_TEXT);
    unsetenv("GFX_DUMP_DIR");
    ASSERT_EQ(screen.set_mode(0x101), MODE_OK);
    screen.set_mode(KIT_MODE_TEXT);
    setenv("GFX_DUMP_DIR", folder.c_str(), 1);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("graphics: page dumps: cannot create the folder " + folder), 0u) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;  // one line
}

// Keys typed ahead are read without a wait, hence without a present, but every page they
// answer is dumped all the same, and only once.
TEST_F(KitScreenTest, KeysReadAheadStillDumpTheirPage) {
  setenv("GFX_DUMP_DIR", dumps.c_str(), 1);
  console_open_scripted("ab");
  ASSERT_EQ(screen.set_mode(0x103), MODE_OK);
  kit_write_pixel(screen.kit(), 10, 10);
  EXPECT_EQ(console_getch(), 'a');
  EXPECT_EQ(dump_count(), 1);
  EXPECT_EQ(console_getch(), 'b');  // the same page: no second dump
  EXPECT_EQ(dump_count(), 1);
  kit_write_pixel(screen.kit(), 11, 10);
  EXPECT_THROW(console_getch(), InputEnded);  // the wait presents; the dump was not yet made
  EXPECT_EQ(dump_count(), 2);
}

}  // namespace
