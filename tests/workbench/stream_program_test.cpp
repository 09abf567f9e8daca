// The program itself with a script piped into it: the stream front end.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "session_fixture.h"
#include "tests/tools/program_runs.h"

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

// Memory running out anywhere during a whole session ends the program with status 1 and at
// most one line: never an abort.
TEST(StreamProgram, OutOfMemoryEndsWithStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#endif
  const fs::path folder = fs::temp_directory_path() / ("calcolith-memory-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  const std::string oom_line = "calcolith: out of memory\n";
  const auto runs = program_runs::under_rising_memory_limits(TEST_BINARY_DIR "/bin/calcolith",
                                                             "x*y+1\n2\n3\n1000\n q" "quit\n", oom_line);
  fs::current_path(previous);
  fs::remove_all(folder);
  EXPECT_FALSE(runs.empty());
  for (const program_runs::ProgramRun& run : runs) {
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << " " << run.err;
    if (run.status == 1) {
      EXPECT_TRUE(run.err.empty() || run.err == oom_line) << run.err;
    }
  }
}

}  // namespace
}  // namespace workbench_test
