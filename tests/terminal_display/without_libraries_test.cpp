// A machine without SDL2 and libchafa: the text parts run as ever, and the one line on
// standard error says why no picture can be shown.
#include <string>

#include <gtest/gtest.h>

#include "tests/tools/program_runs.h"
#include "tests/tools/scratch_folder.h"

namespace {

TEST(WithoutDisplayLibraries, TheTextRunsAndTheCauseIsSaid) {
  const test_tools::ScratchFolder folder("no-display-libraries");
  // To the formula screen and past it, then quit.
  test_tools::ProgramCall call{TEST_BINARY_DIR "/bin/calcolith", {}, "x+1\r1\r1\r q\rquit\r", folder.path()};
  call.environment = "DISPLAY=:0 GFX_DISPLAY=window LD_PRELOAD='" NO_DISPLAY_LIBRARIES
                     "' ASAN_OPTIONS=verify_asan_link_order=0";
  const test_tools::ProgramRun run = test_tools::run_program(call);
  EXPECT_EQ(run.status, 0);
  const std::string out = run.out;
  EXPECT_NE(out.find("Result: 2."), std::string::npos) << out;
  EXPECT_NE(out.find("Error Initializing Requested Video Mode!\n  - VESA BIOS Extensions (Driver) Not Loaded !!\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Cleaning buffer before quitting... done."), std::string::npos) << out;
  EXPECT_EQ(run.err, "Calcolith: no window: libSDL2-2.0.so.0: cannot be opened\n");
}

}  // namespace
