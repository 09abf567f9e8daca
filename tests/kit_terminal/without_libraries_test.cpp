// A machine without SDL2 and libchafa: the text parts run as ever, and the one line on
// standard error says why no picture can be shown.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WithoutDisplayLibraries, TheTextRunsAndTheCauseIsSaid) {
  const fs::path folder = fs::temp_directory_path() / ("no-display-libraries-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // To the formula screen and past it, then quit.
  std::ofstream(folder / "keys", std::ios::binary) << "x+1\r1\r1\r q\rquit\r";
  const std::string command = "cd '" + folder.string() +
                              "' && DISPLAY=:0 GFX_DISPLAY=window LD_PRELOAD='" NO_DISPLAY_LIBRARIES
                              "' ASAN_OPTIONS=verify_asan_link_order=0 '" TEST_BINARY_DIR
                              "/bin/calcolith' < keys > out 2> err";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string out = read_text(folder / "out");
  EXPECT_NE(out.find("Result: 2."), std::string::npos) << out;
  EXPECT_NE(out.find("Error Initializing Requested Video Mode!\n  - VESA BIOS Extensions (Driver) Not Loaded !!\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Cleaning buffer before quitting... done."), std::string::npos) << out;
  EXPECT_EQ(read_text(folder / "err"), "Calcolith: no window: libSDL2-2.0.so.0: cannot be opened\n");
  fs::remove_all(folder);
}

}  // namespace
