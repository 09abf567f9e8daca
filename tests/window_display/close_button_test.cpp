// The window's close button in both programs, as a user meets it: the program runs in a
// tmux pane with its graphics in a window on Xvfb, and closing the window leaves each
// graphics screen the way its own leaving key does, back to the prompt in the pane.
// Skipped without Xvfb or tmux.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/tools/polling.h"
#include "tests/tools/scratch_folder.h"
#include "virtual_x_server.h"
#include "x_client.h"

using namespace kit_test;
namespace fs = std::filesystem;

namespace {

int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class CloseButtonTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    if (!have_program("tmux")) why = "tmux is not installed";
    else if (server.start(why) && !x_connect(server.display())) why = "cannot connect to Xvfb";
    skip_reason = why;
  }
  static void TearDownTestSuite() {
    x_disconnect();
    server.stop();
  }
  void SetUp() override {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    // A socket of its own for each test: kill-server returns before the server is gone.
    static int tests = 0;
    socket_ = "close_button_" + std::to_string(getpid()) + "_" + std::to_string(++tests);
    folder_ = test_tools::fresh_folder(fs::path(TEST_BINARY_DIR) / socket_);
    fs::copy_file(fs::path(TEST_SOURCE_DIR) / "../../run/LOGO.BMP", folder_ / "LOGO.BMP",
                  fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    if (socket_.empty()) return;
    tmux("kill-server");
    fs::remove_all(folder_);
  }

  std::string tmux(const std::string& arguments) {
    return run_with_output("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
  }
  std::string pane() { return tmux("capture-pane -p"); }
  void start(const std::string& program) {
    tmux("new-session -d -x 100 -y 30 'cd " + folder_.string() + " && DISPLAY=" + server.display() +
         " GFX_DISPLAY=window " + TEST_BINARY_DIR + "/bin/" + program + "; sleep 30'");
  }

  template <typename Condition>
  bool eventually(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    return test_tools::eventually(condition, deadline);
  }
  unsigned long shown_window(const std::string& title) {
    unsigned long w = 0;
    eventually([&] { return (w = x_find_window(title)) != 0 && x_map_state(w) == MapState::Viewable; });
    return w;
  }
  // Closes the window and waits for the text screen with one more prompt.
  void close_and_expect_prompt(unsigned long w, const std::string& prompt) {
    const int prompts = count_of(pane(), prompt);
    x_send_close(w);
    EXPECT_TRUE(eventually([&] { return x_map_state(w) == MapState::Unmapped && count_of(pane(), prompt) > prompts; }))
        << pane();
  }

  static inline VirtualXServer server;
  static inline std::string skip_reason;
  std::string socket_;
  fs::path folder_;
};

TEST_F(CloseButtonTest, LeavesTheLogoThe3DWindowAndTheFunctionBoxMover) {
  const std::string prompt = "z= f(x,y)=";
  start("surflux");
  unsigned long w = shown_window("Surflux");
  ASSERT_NE(w, 0u) << pane();
  close_and_expect_prompt(w, prompt);  // the logo: any key

  for (const bool box_mover : {false, true}) {
    SCOPED_TRACE(box_mover ? "function box mover" : "3D window");
    tmux("send-keys 'sin(x)*cos(y)' Enter");
    // The settings editor's questions, each kept as it is, until the window opens.
    ASSERT_TRUE(eventually([&] {
      tmux("send-keys Enter");
      return x_map_state(w) == MapState::Viewable;
    }, std::chrono::seconds(4)));
    if (box_mover) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::system(("DISPLAY=" + server.display() + " xdotool key --window " + std::to_string(w) + " c").c_str());
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    close_and_expect_prompt(w, prompt);
  }
}

TEST_F(CloseButtonTest, LeavesTheFormulaScreenKeepingThePick) {
  const std::string prompt = "Function [\"quit\" to exit] f(x,y):";
  start("calcolith");
  ASSERT_TRUE(eventually([&] { return count_of(pane(), prompt) == 1; })) << pane();
  tmux("send-keys 'sinx+1' Enter 1 Enter 1 Enter");
  ASSERT_TRUE(eventually([&] { return pane().find("Press a key") != std::string::npos; })) << pane();
  tmux("send-keys Enter");
  const unsigned long w = shown_window("Calcolith");
  ASSERT_NE(w, 0u) << pane();
  x_send_close(w);
  EXPECT_TRUE(eventually([&] {
    const std::string text = pane();
    return x_map_state(w) == MapState::Unmapped && text.find("Deleting Parser Tree... done.") != std::string::npos &&
           text.find(prompt) != std::string::npos;
  })) << pane();
  tmux("send-keys Up");  // the whole formula, as q records it
  EXPECT_TRUE(eventually([&] { return pane().find("f(x,y): sin(x)+1") != std::string::npos; })) << pane();
}

}  // namespace
