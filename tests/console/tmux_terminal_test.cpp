// The terminal front end in a real terminal: the demo program runs in a tmux pane, keys are
// typed with send-keys and the screen is read with capture-pane. Skipped without tmux.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string output_of(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    std::size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, n);
    pclose(pipe);
  }
  return text;
}

std::string read_file(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class TmuxTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    // Short: the socket's path must fit a Unix socket address.
    socket_ = "console_tmux_" + std::to_string(getpid()) + "_" + std::to_string(++runs_);
    files_ = std::string(TEST_BINARY_DIR) + "/" + socket_;
    // The pane's shell notes the terminal modes before and after the program. Its trap runs
    // only when the program died of Ctrl-C itself: a program that caught it and exited
    // would leave the shell believing the interrupt was handled.
    std::ofstream(files_ + ".sh") << "trap 'echo interrupted > " << files_ << ".trap' INT\n"
                                  << "stty -g > " << files_ << ".before\n"
                                  << TEST_BINARY_DIR << "/bin/console_demo\n"
                                  << "echo $? > " << files_ << ".rc\n"
                                  << "stty -g > " << files_ << ".after\n"
                                  << "sleep 30\n";
    tmux("new-session -d -x 100 -y 30 -s demo 'exec bash " + files_ + ".sh'");
  }

  void TearDown() override {
    if (socket_.empty()) return;
    tmux("kill-server");
    for (const char* suffix : {".sh", ".before", ".after", ".rc", ".trap", ".socket"}) std::remove((files_ + suffix).c_str());
  }

  std::string tmux(const std::string& arguments) {
    return output_of("tmux -S " + files_ + ".socket " + arguments + " 2>/dev/null");
  }
  std::string screen() { return tmux("capture-pane -p -t demo"); }

  // Waits until the screen shows part (count times); the screen as last seen.
  std::string wait_for(const std::string& part, int count = 1) {
    std::string seen;
    for (int i = 0; i < 300; ++i) {
      seen = screen();
      if (count_of(seen, part) >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return seen;
  }

  std::string wait_for_exit() {
    for (int i = 0; i < 300 && read_file(files_ + ".after").empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return read_file(files_ + ".rc");
  }

  void expect_modes_restored() {
    EXPECT_FALSE(read_file(files_ + ".before").empty());
    EXPECT_EQ(read_file(files_ + ".after"), read_file(files_ + ".before"));
    EXPECT_EQ(tmux("display -p -t demo '#{alternate_on} #{cursor_flag}'"), "0 1\n");
  }

  static inline int runs_ = 0;
  std::string socket_;
  std::string files_;
};

TEST_F(TmuxTerminal, ScreenKeysAndCtrlC) {
  std::string seen = wait_for("demo>");
  EXPECT_NE(seen.find("╔═══"), std::string::npos);
  EXPECT_NE(seen.find("café, crème"), std::string::npos);

  tmux("send-keys -t demo Escape b o x Enter");  // the Esc before the word is ignored
  seen = wait_for("Misplaced or Unrecognized Symbol(s).");
  EXPECT_NE(seen.find("║                       Misplaced or Unrecognized Symbol(s)."), std::string::npos);
  EXPECT_NE(seen.find("╚═══"), std::string::npos);

  tmux("send-keys -t demo hellx BSpace o Enter");
  wait_for("you typed: hello");
  tmux("send-keys -t demo Up");
  seen = wait_for("demo> hello", 2);
  EXPECT_EQ(count_of(seen, "demo> hello"), 2);

  tmux("send-keys -t demo C-c");
  EXPECT_EQ(wait_for_exit(), "130\n");
  EXPECT_EQ(read_file(files_ + ".trap"), "interrupted\n");
  expect_modes_restored();
}

TEST_F(TmuxTerminal, SigtermRestoresTheTerminal) {
  wait_for("demo>");
  const std::string shell = tmux("display -p -t demo '#{pane_pid}'");
  const std::string program = output_of("pgrep -P " + shell);
  ASSERT_FALSE(program.empty()) << "no program under the pane's shell " << shell;
  std::system(("kill -TERM " + program).c_str());
  EXPECT_EQ(wait_for_exit(), "143\n");
  expect_modes_restored();
}

TEST_F(TmuxTerminal, QuitLeavesTheScreenModeAndEndsWithZero) {
  wait_for("demo>");
  tmux("send-keys -t demo quit Enter");
  EXPECT_EQ(wait_for_exit(), "0\n");
  expect_modes_restored();
}

}  // namespace
