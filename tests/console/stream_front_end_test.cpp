// The console over a pipe: the demo program reads its keys from standard input and writes a
// plain transcript on standard output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct DemoRun {
  std::string out;
  std::string err;
  int status;
};

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

DemoRun run_demo(const std::string& input) {
  const std::string base = std::string(TEST_BINARY_DIR) + "/stream_test_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::ofstream(base + ".in", std::ios::binary) << input;
  const std::string command = std::string(TEST_BINARY_DIR) + "/bin/console_demo < " + base + ".in > " + base +
                              ".out 2> " + base + ".err";
  const int status = std::system(command.c_str());
  DemoRun run{read_file(base + ".out"), read_file(base + ".err"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  for (const char* suffix : {".in", ".out", ".err"}) std::remove((base + suffix).c_str());
  return run;
}

TEST(StreamFrontEnd, TranscriptIsPlainUtf8WithLineBreaksAtNewRows) {
  DemoRun run = run_demo("hello\rquit\r");
  EXPECT_EQ(run.status, 0);
  std::string top = "╔";
  for (int i = 0; i < 78; ++i) top += "═";
  top += "╗\n";
  EXPECT_EQ(run.out.substr(0, top.size()), top);
  EXPECT_NE(run.out.find("20° C, café, crème"), std::string::npos);
  EXPECT_NE(run.out.find("\ndemo> hello\nyou typed: hello\ndemo> quit\nbye.\n"), std::string::npos);
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

TEST(StreamFrontEnd, EnterIsCrOrLfAndCrLfIsOneEnter) {
  DemoRun run = run_demo("one\ntwo\r\nkey\r\nx" "quit\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("you typed: one\n"), std::string::npos);
  EXPECT_NE(run.out.find("you typed: two\n"), std::string::npos);
  EXPECT_NE(run.out.find("press a key: 120\n"), std::string::npos);
}

TEST(StreamFrontEnd, EscapeSequencesAreTheTerminalsKeys) {
  DemoRun run = run_demo("key\r\x1b[Akey\r\x1b[3~key\r\x7f" "key\r\x1b" "quit\r");
  EXPECT_NE(run.out.find("press a key: 0 72\n"), std::string::npos);
  EXPECT_NE(run.out.find("press a key: 0 83\n"), std::string::npos);
  EXPECT_NE(run.out.find("press a key: 8\n"), std::string::npos);
  EXPECT_NE(run.out.find("press a key: 27\n"), std::string::npos);
  EXPECT_EQ(run.status, 0);
}

TEST(StreamFrontEnd, EndOfInputEndsTheProgramWithStatusThree) {
  DemoRun run = run_demo("hello\r");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.out.find("you typed: hello\ndemo> "), std::string::npos);
  EXPECT_NE(run.err.find("end of input"), std::string::npos);
}

}  // namespace
