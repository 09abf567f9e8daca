// The program itself with a script piped into it: the stream front end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session_fixture.h"
#include "tests/tools/program_runs.h"
#include "tests/tools/scratch_folder.h"

namespace workbench_test {
namespace {

namespace fs = std::filesystem;

TEST(StreamProgram, WritesTheTranscriptAndEndsWithStatusThreeWhenTheInputEnds) {
  const test_tools::ScratchFolder folder("calcolith-stream");
  test_tools::ProgramCall call{TEST_BINARY_DIR "/bin/calcolith", {}, "x+1\r", folder.path()};  // ends at the question for x
  call.environment = "GFX_DISPLAY=none";
  const test_tools::ProgramRun run = test_tools::run_program(call);
  EXPECT_EQ(run.status, 3);

  // The same transcript as the scripted console gives for these keys.
  EXPECT_EQ(run.out, read_file(std::string(TEST_SOURCE_DIR) + "/golden/end_of_input.txt"));
  EXPECT_EQ(run.err, "end of input while waiting for a key\n");
}

// Memory running out anywhere during a whole session ends the program with status 1 and at
// most one line: never an abort.
TEST(StreamProgram, OutOfMemoryEndsWithStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#endif
  const test_tools::ScratchFolder folder("calcolith-memory");
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  const std::string oom_line = "calcolith: out of memory\n";
  const auto runs = test_tools::under_rising_memory_limits(TEST_BINARY_DIR "/bin/calcolith",
                                                             "x*y+1\n2\n3\n1000\n q" "quit\n", oom_line);
  fs::current_path(previous);
  EXPECT_FALSE(runs.empty());
  for (const test_tools::ProgramRun& run : runs) {
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << " " << run.err;
    if (run.status == 1) {
      EXPECT_TRUE(run.err.empty() || run.err == oom_line) << run.err;
    }
  }
}

}  // namespace
}  // namespace workbench_test
