// The console over a pipe: the demo program reads its keys from standard input and writes a
// plain transcript on standard output.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/program_runs.h"
#include "tests/tools/scratch_folder.h"

namespace {

using DemoRun = test_tools::ProgramRun;

// Runs the demo to its end with input as all it will ever read. The scratch folder is a local
// object, so it lives until the run is over.
DemoRun run_demo(const std::string& input) {
  const test_tools::ScratchFolder folder("stream-test");
  test_tools::ProgramCall call{std::string(TEST_BINARY_DIR) + "/bin/console_demo", {}, input, folder.path()};
  call.environment = "";
  return test_tools::run_program(call);
}

TEST(StreamFrontEnd, TranscriptIsPlainUtf8WithLineBreaksAtNewRows) {
  DemoRun run = run_demo("hello\rquit\r");
  EXPECT_EQ(run.status, 0);
  std::string top = "╔";
  for (int i = 0; i < 78; ++i) top += "═";
  top += "╗\n";
  // The frame is 80 columns wide but each of its characters takes three bytes in UTF-8, so the
  // comparison goes by the byte length of top.
  EXPECT_EQ(run.out.substr(0, top.size()), top);
  EXPECT_NE(run.out.find("20° C, café, crème"), std::string::npos);
  EXPECT_NE(run.out.find("\ndemo> hello\nyou typed: hello\ndemo> quit\nbye.\n"), std::string::npos);
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

TEST(StreamFrontEnd, EnterIsCrOrLfAndCrLfIsOneEnter) {
  // The key command takes the very next key. If the line feed after its carriage return were a
  // second Enter, it would report 13 and not 120, the x.
  DemoRun run = run_demo("one\ntwo\r\nkey\r\nx" "quit\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("you typed: one\n"), std::string::npos);
  EXPECT_NE(run.out.find("you typed: two\n"), std::string::npos);
  EXPECT_NE(run.out.find("press a key: 120\n"), std::string::npos);
}

TEST(StreamFrontEnd, EscapeSequencesAreTheTerminalsKeys) {
  // Each key command is followed directly by the key it reads: Up, Delete, the byte 0x7f, which
  // arrives as 8, and Esc. The q after that Esc starts no sequence, so Esc counts alone and "quit"
  // is still read whole.
  DemoRun run = run_demo("key\r\x1b[Akey\r\x1b[3~key\r\x7f" "key\r\x1b" "quit\r");
  EXPECT_NE(run.out.find("press a key: 0 72\n"), std::string::npos);
  EXPECT_NE(run.out.find("press a key: 0 83\n"), std::string::npos);
  EXPECT_NE(run.out.find("press a key: 8\n"), std::string::npos);
  EXPECT_NE(run.out.find("press a key: 27\n"), std::string::npos);
  EXPECT_EQ(run.status, 0);
}

TEST(StreamFrontEnd, EndOfInputEndsTheProgramWithStatusThree) {
  // Without a quit the demo prompts once more and then finds no input. The reason goes to standard
  // error, and the transcript stops at the prompt.
  DemoRun run = run_demo("hello\r");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.out.find("you typed: hello\ndemo> "), std::string::npos);
  EXPECT_NE(run.err.find("end of input"), std::string::npos);
}

}  // namespace
