#include "plotter/window/window_3d.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tools/console_testing.h"
#include "platform/files/file_calls.h"
#include "plotter/scene/surface_sampler.h"
#include "tests/plotter_scene/render_fixture.h"
#include "tests/tools/files.h"
#include "tests/tools/scratch_folder.h"

namespace plotter {
namespace {

using test_tools::read_file;

// Pictures are counted by the rows the walk finishes; the first tile of each is kept.
int rowsFinished = 0;
std::vector<TileCorners> firstTiles;
int tilesInPicture = 0;

void count_tile(const TileCorners& tile) {
  if (tilesInPicture++ == 0) firstTiles.push_back(tile);
}
void count_step() {}
void count_finish(ScreenPoint, ScreenPoint) {
  if (++rowsFinished % 80 == 0) tilesInPicture = 0;
}
constexpr TilePainter COUNTER{count_tile, count_step, count_finish};

class WindowRunTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    rowsFinished = 0;
    tilesInPicture = 0;
    firstTiles.clear();
    box.rows = {"x+1"};
    box.width = 3;
    box.height = 1;
    function = testing::plot_function("0");
  }

  // Runs the window on z = 0 with the keys; the number of pictures drawn.
  int run(const std::string& keys) {
    platform::console_open_scripted(keys);
    run_3d_window(settings, view, function.get(), box, COUNTER);
    EXPECT_EQ(platform::console_remaining_keys(), "");
    return rowsFinished / 80;
  }

  typeset::OutputBox box;
  std::unique_ptr<engine::ParseNode> function;
};

TEST_F(WindowRunTest, KeysThatCorrectTheirValueDrawNoPicture) {
  EXPECT_EQ(run("-+q"), 2);
  EXPECT_EQ(settings.eyePitch, 20.25);
  settings.eyeYaw = 80;
  settings.eyeRoll = 179;
  rowsFinished = 0;
  EXPECT_EQ(run("31q"), 1);
  EXPECT_EQ(settings.eyeYaw, 80);
  EXPECT_EQ(settings.eyeRoll, 179);
}

TEST_F(WindowRunTest, OnlySmallQLeaves) {
  EXPECT_EQ(run("Qxq"), 1);
}

TEST_F(WindowRunTest, MultiplierZeroCancelsEvenTheQuitKey) {
  settings.multiplier = 0;
  EXPECT_EQ(run("qq"), 1);
  EXPECT_EQ(settings.multiplier, 0.125);
}

TEST_F(WindowRunTest, RightArrowActsAsM) {
  settings.hide = 1;
  settings.style = 5;
  EXPECT_EQ(run(std::string("\0M", 2) + "q"), 2);
  EXPECT_EQ(settings.multiplier, 0.5);
}

TEST_F(WindowRunTest, OverlaysThatSwitchOnNeedNoPicture) {
  // i hides the band; f and e switch their overlays off (a picture each) and on again (none).
  EXPECT_EQ(run("ifefeq"), 3);
}

TEST_F(WindowRunTest, ScreenCentreShiftsOnlyTheFirstPicture) {
  settings.xCenter = 40;
  EXPECT_EQ(run("8q"), 2);
  ASSERT_EQ(firstTiles.size(), 2u);
  EXPECT_EQ(settings.xCenter, 0);
  EXPECT_EQ(firstTiles[0].a.x, firstTiles[1].a.x - 40);
  EXPECT_EQ(firstTiles[0].a.y, firstTiles[1].a.y - 1);
}

TEST_F(WindowRunTest, FunctionBoxMover) {
  std::string right("\0M", 2), up("\0H", 2);
  EXPECT_EQ(run("c" + right + right + "\r" + "q"), 2);
  EXPECT_EQ(settings.osfX, 3);
  rowsFinished = 0;
  EXPECT_EQ(run("c" + right + up + "\x1b" + "q"), 2);  // Up at row 4 is refused, Esc puts back
  EXPECT_EQ(settings.osfX, 3);
  EXPECT_EQ(settings.osfY, 4);
  rowsFinished = 0;
  EXPECT_EQ(run("c" "P" "z" "\r" "q"), 2);  // the plain letter P is Down; z is ignored
  EXPECT_EQ(settings.osfY, 5);
  rowsFinished = 0;
  settings.osfX = 0;  // out of range, as a file without the line leaves it
  settings.osfY = 0;
  EXPECT_EQ(run("c" "\r" "\r" "q"), 2);  // the first Enter only puts the box back in range
  EXPECT_EQ(settings.osfX, 1);
  EXPECT_EQ(settings.osfY, 4);
}

// Runs a test body in a scratch folder, the window's current directory.
class InFolder {
 public:
  explicit InFolder(const char* name) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(test_tools::fresh_folder(std::filesystem::path(TEST_BINARY_DIR) / name));
  }
  ~InFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST_F(WindowRunTest, ScreenshotNoticeIsNotInTheFile) {
  InFolder folder("window_shot");
  platform::console_open_scripted("\x82");
  EXPECT_THROW(run_3d_window(settings, view, function.get(), box, COUNTER), platform::InputEnded);
  std::string first = read_file("shot.BMP");
  ASSERT_EQ(first.size(), 481078u);
  testing::open_window(state);  // the window left its mode when the keys ran out
  platform::console_open_scripted("\x82q");
  rowsFinished = 0;
  run_3d_window(settings, view, function.get(), box, COUNTER);
  std::string second = read_file("shot.BMP");
  ASSERT_EQ(second.size(), 481078u);
  EXPECT_EQ(rowsFinished / 80, 1);  // a screenshot draws no new picture
  EXPECT_EQ(first, second);         // both taken right after a picture
}

TEST_F(WindowRunTest, SecondScreenshotHoldsTheNotice) {
  InFolder folder("window_shot_twice");
  platform::console_open_scripted("\x82");
  EXPECT_THROW(run_3d_window(settings, view, function.get(), box, COUNTER), platform::InputEnded);
  std::string first = read_file("shot.BMP");
  testing::open_window(state);
  platform::console_open_scripted("\x82\x82");
  EXPECT_THROW(run_3d_window(settings, view, function.get(), box, COUNTER), platform::InputEnded);
  EXPECT_NE(first, read_file("shot.BMP"));
}

TEST_F(WindowRunTest, PlainPSavesTheSameScreenshotAsTheAccentedKey) {
  InFolder folder("window_shot_plain");
  platform::console_open_scripted("\x82");
  EXPECT_THROW(run_3d_window(settings, view, function.get(), box, COUNTER), platform::InputEnded);
  std::string accented = read_file("shot.BMP");
  std::filesystem::remove("shot.BMP");
  testing::open_window(state);
  platform::console_open_scripted("p");
  EXPECT_THROW(run_3d_window(settings, view, function.get(), box, COUNTER), platform::InputEnded);
  EXPECT_EQ(read_file("shot.BMP"), accented);
}

TEST_F(WindowRunTest, UnwritableScreenshotDoesNotEndTheWindow) {
  InFolder folder("window_shot_fails");
  std::filesystem::create_directory("shot.BMP");  // cannot be opened as a file
  EXPECT_EQ(run("\x82" "+q"), 2);
}

// A disk that fills while the shot is written: the old shot stays whole, nothing partial
// is left beside it, and the window goes on.
TEST_F(WindowRunTest, ScreenshotOnAFullDiskKeepsTheOldOne) {
  InFolder folder("window_shot_full");
  std::ofstream("shot.BMP") << "old";
  platform::set_file_fault_hook([](platform::FileCall call) { return call == platform::FileCall::Write ? ENOSPC : 0; });
  EXPECT_EQ(run("\x82" "+q"), 2);
  platform::set_file_fault_hook(nullptr);
  EXPECT_EQ(read_file("shot.BMP"), "old");
  int names = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++names;
  EXPECT_EQ(names, 1);
}

}  // namespace
}  // namespace plotter

namespace plotter {
namespace {

TEST_F(WindowRunTest, PageDumpsShowThePictureTheScreenshotHolds) {
  InFolder folder("window_dumps");
  std::filesystem::create_directory("dumps");
  setenv("GFX_DUMP_DIR", "dumps", 1);
  settings.hide = 1;
  settings.style = 4;
  ASSERT_EQ(enter_window_mode(settings, view), 0);  // the dump folder is taken at the mode set
  auto surface = testing::plot_function("sin(x)*cos(y)");
  platform::console_open_scripted("\x82q");
  run_3d_window(settings, view, surface.get(), box);
  unsetenv("GFX_DUMP_DIR");

  // The notice on the empty page, then the picture (scripted keys never wait, so the
  // notice drawn after the screenshot is not presented).
  std::string shot = read_file("shot.BMP");
  ASSERT_EQ(shot.size(), 481078u);
  std::vector<std::string> dumps;
  for (const char* name : {"dumps/0001.bmp", "dumps/0002.bmp"}) {
    dumps.push_back(read_file(name));
    ASSERT_EQ(dumps.back().size(), shot.size()) << name;
  }
  auto from_palette = [](const std::string& b) { return b.substr(54); };
  EXPECT_NE(from_palette(dumps[0]), from_palette(shot));
  EXPECT_EQ(from_palette(dumps[1]), from_palette(shot));
  // The lit surface covers the middle of the screen in the gray ramp.
  unsigned char middle = static_cast<unsigned char>(shot[1078 + 300 * 800 + 400]);
  EXPECT_GE(middle, 16);
  EXPECT_LE(middle, 80);
}

}  // namespace
}  // namespace plotter

namespace plotter {
namespace {

// After a screenshot the next picture's notice goes on the row that holds "Output saved to
// file.": the row is cleared first, so it shows the new notice alone, and the page above
// it is the picture as it was.
TEST_F(WindowRunTest, NoticeAfterAScreenshotIsNotDrawnOverIt) {
  InFolder folder("window_notice_after_shot");
  std::filesystem::create_directory("dumps");
  setenv("GFX_DUMP_DIR", "dumps", 1);
  ASSERT_EQ(enter_window_mode(settings, view), 0);
  auto surface = testing::plot_function("sin(x)*cos(y)");
  platform::console_open_scripted("p+q");
  run_3d_window(settings, view, surface.get(), box);
  unsetenv("GFX_DUMP_DIR");
  // The picture, the same with "Output saved to file." (the key wait's dump), the notice.
  const std::string picture = read_file("dumps/0002.bmp"), notice = read_file("dumps/0004.bmp");
  ASSERT_EQ(notice.size(), 481078u);
  const int notice_row = 600 - view.cellHeight - 1;
  int axis_pixels = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const std::size_t at = 1078 + static_cast<std::size_t>(599 - y) * 800 + x;
      const auto pixel = static_cast<unsigned char>(notice[at]);
      if (y < notice_row || y >= notice_row + view.cellHeight) {
        ASSERT_EQ(pixel, static_cast<unsigned char>(picture[at])) << x << ", " << y;
      } else {
        ASSERT_TRUE(pixel == settings.colorBack || pixel == settings.colorAxis) << x << ", " << y;
        axis_pixels += pixel == settings.colorAxis;
      }
    }
  EXPECT_GT(axis_pixels, 0);
}

}  // namespace
}  // namespace plotter
