// The program itself with a script piped into it: the stream front end.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "session_fixture.h"

namespace workbench_test {
namespace {

namespace fs = std::filesystem;

TEST(StreamProgram, WritesTheTranscriptAndEndsWithStatusThreeWhenTheInputEnds) {
  const fs::path folder = fs::temp_directory_path() / ("calcolith-stream-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "keys", std::ios::binary) << "x+1\r";  // ends at the question for x

  const std::string command = "cd '" + folder.string() + "' && GFX_DISPLAY=none '" TEST_BINARY_DIR
                              "/bin/calcolith' < keys > out 2> err";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);

  // The same transcript as the scripted console gives for these keys.
  EXPECT_EQ(read_text(folder / "out"), read_text(std::string(TEST_SOURCE_DIR) + "/golden/end_of_input.txt"));
  EXPECT_EQ(read_text(folder / "err"), "end of input while waiting for a key\n");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace workbench_test
