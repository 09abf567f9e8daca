#pragma once
// A program in a real terminal: it runs in a tmux pane of its own, keys are typed with
// send-keys and the screen is read with capture-pane. The pane's shell notes the terminal
// modes before and after the program and its exit status, so a test can check that the
// terminal came back as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/tools/files.h"
#include "tests/tools/polling.h"
#include "tests/tools/program_runs.h"

namespace tmux_testing {

using test_tools::output_of;
using test_tools::read_file;

inline int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The last line that shows something.
inline std::string last_line(const std::string& screen) {
  std::string text = screen;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

inline bool tmux_installed() { return test_tools::have_program("tmux"); }

class TmuxPane {
 public:
  // command: a line of shell run in the folder `folder` (its standard error goes to the
  // file err beside the pane's other files, see error_output).
  TmuxPane(const std::string& command, int columns, int rows, const std::string& folder = ".") {
    // Short: the socket's path must fit a Unix socket address.
    name_ = "tmux_" + std::to_string(getpid()) + "_" + std::to_string(++panes_);
    files_ = std::string(TEST_BINARY_DIR) + "/" + name_;
    // The shell's trap runs only when the program died of Ctrl-C itself: a program that
    // caught it and exited would leave the shell believing the interrupt was handled.
    std::ofstream(files_ + ".sh") << "trap 'echo interrupted > " << files_ << ".trap' INT\n"
                                  << "cd '" << folder << "' || exit 1\n"
                                  << "stty -g > " << files_ << ".before\n"
                                  << command << " 2> " << files_ << ".err\n"
                                  << "echo $? > " << files_ << ".rc\n"
                                  << "stty -g > " << files_ << ".after\n"
                                  << "sleep 30\n";
    tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " -s pane 'exec bash " +
         files_ + ".sh'");
  }

  ~TmuxPane() {
    tmux("kill-server");
    for (const char* suffix : {".sh", ".before", ".after", ".rc", ".err", ".trap", ".socket"}) {
      std::remove((files_ + suffix).c_str());
    }
  }

  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  std::string tmux(const std::string& arguments) const {
    return output_of("tmux -S " + files_ + ".socket " + arguments + " 2>/dev/null");
  }
  // tmux send-keys words: "quit Enter", "Up", "C-c".
  void send(const std::string& keys) const { tmux("send-keys -t pane " + keys); }
  std::string screen() const { return tmux("capture-pane -p -t pane"); }
  // The cursor as the terminal has it, "column row" counted from 0.
  std::string cursor() const { return tmux("display -p -t pane '#{cursor_x} #{cursor_y}'"); }
  // Bytes written into the pane's input as a terminal would send them (mouse reports).
  void send_bytes(const std::string& bytes) const {
    char code[4];
    std::string words;
    for (unsigned char b : bytes) {
      std::snprintf(code, sizeof code, "%02x", b);
      words += std::string(" ") + code;
    }
    tmux("send-keys -t pane -H" + words);
  }
  void resize(int columns, int rows) const {
    tmux("resize-window -t pane -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }

  // Waits until condition(screen) holds; the screen as last seen.
  template <typename Condition>
  std::string wait_until(Condition condition) const {
    std::string seen;
    test_tools::eventually([&] { return condition(seen = screen()); });
    return seen;
  }

  // Waits until the screen shows part (count times); the screen as last seen.
  std::string wait_for(const std::string& part, int count = 1) const {
    return wait_until([&](const std::string& seen) { return count_of(seen, part) >= count; });
  }

  // Waits until the screen no longer shows part; the screen as last seen.
  std::string wait_for_no(const std::string& part) const {
    return wait_until([&](const std::string& seen) { return seen.find(part) == std::string::npos; });
  }

  // Sends keys again and again until the screen shows part: for a screen that drops the
  // keys typed before it reads and shows nothing to say when it does. The screen last seen.
  std::string send_until(const std::string& keys, const std::string& part) const {
    std::string seen = screen();
    for (int i = 0; i < 50 && seen.find(part) == std::string::npos; ++i) {
      send(keys);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      seen = screen();
    }
    return seen;
  }

  // The program's exit status as the shell saw it, with its line end ("0\n").
  std::string wait_for_exit() const {
    test_tools::eventually([&] { return !read_file(files_ + ".after").empty(); });
    return read_file(files_ + ".rc");
  }

  std::string error_output() const { return read_file(files_ + ".err"); }
  // "interrupted\n" once the program was ended by Ctrl-C's signal.
  std::string shell_trap() const { return read_file(files_ + ".trap"); }

  void expect_modes_restored() const {
    EXPECT_FALSE(read_file(files_ + ".before").empty());
    EXPECT_EQ(read_file(files_ + ".after"), read_file(files_ + ".before"));
    // The alternate screen left, the cursor shown, no mouse reports asked for.
    EXPECT_EQ(tmux("display -p -t pane '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag}'"),
              "0 1 0 0\n");
  }

 private:
  static inline int panes_ = 0;
  std::string name_;
  std::string files_;
};

}  // namespace tmux_testing
