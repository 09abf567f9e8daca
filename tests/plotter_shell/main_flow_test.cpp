// Surflux from start to end: the cycle of prompt, settings and 3D window, leaving with and
// without the save question, and the exit statuses.
#include <gtest/gtest.h>

#include <cerrno>

#include "gfx/gfx.h"
#include "platform/files/file_calls.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_format.h"
#include "shell_fixture.h"
#include "tests/tools/bmp_reading.h"
#include "tests/tools/program_runs.h"

namespace plotter::testing {
namespace {

using test_tools::Bitmap;
using test_tools::read_bitmap;

class MainFlowTest : public ShellTest {};

const std::string PLOT = "sin(x*y)\r" + accept_settings() + "q";

// Nothing accepted: no question, the file is left as it was.
TEST_F(MainFlowTest, QuitAtTheFirstPromptAsksNothing) {
  const std::string old_file = "Fn=x\r\nGrid=44\r\n";
  write_file("Settings.DAT", old_file);
  EXPECT_EQ(run("QUIT\r"), 0);
  expect_golden("quit_at_first_prompt");
  EXPECT_EQ(read_file("Settings.DAT"), old_file);
}

// One plot, the window left with q, the same function again (recorded once), quit, and
// the save question answered y: the file holds the settings and the history.
TEST_F(MainFlowTest, PlotTwiceQuitAndSave) {
  EXPECT_EQ(run(PLOT + PLOT + "quit\r" + answer("y")), 0);
  expect_golden("plot_quit_save");
  const std::string saved = read_file("Settings.DAT");
  EXPECT_NE(saved.find("\r\n[Last expressions saved]\r\nFn=sin(x*y)\r\n\r\n[Limits]"), std::string::npos);
  EXPECT_NE(saved.find("VMode=2\r\n"), std::string::npos);
}

// The question offers "No"; taking it, or answering n, writes nothing.
TEST_F(MainFlowTest, SaveQuestionAnsweredNo) {
  for (const std::string& reply : {std::string("\r"), answer("n")}) {
    EXPECT_EQ(run(PLOT + "quit\r" + reply), 0);
    const std::string transcript = platform::console_transcript();
    EXPECT_NE(transcript.find(" Save settings to file \"Settings.DAT\" before leaving? No"), std::string::npos);
    EXPECT_EQ(transcript.find("Settings correctly saved."), std::string::npos);
    EXPECT_FALSE(fs::exists("Settings.DAT"));
  }
}

// A file this user may write but not read (here every open is refused as for mode 0200) is
// named at start with the system's reason; the save then refuses to replace it, says why,
// and the exit status says it failed.
TEST_F(MainFlowTest, UnreadableSettingsFileIsNamedAndKept) {
  write_file("Settings.DAT", "Fn=kept\r\n");
  platform::set_file_fault_hook([](platform::FileCall call) { return call == platform::FileCall::Open ? EACCES : 0; });
  const int status = run(" " + PLOT + "quit\r" + answer("y"));
  platform::set_file_fault_hook(nullptr);
  EXPECT_EQ(status, 1);
  expect_golden("unreadable_settings");
  EXPECT_EQ(read_file("Settings.DAT"), "Fn=kept\r\n");
}

// The history comes from the file: the first Up recalls its newest entry.
TEST_F(MainFlowTest, HistoryFromSettingsFile) {
  write_file("Settings.DAT", "Fn=x^2\r\nFn=cos(y)\r\n");
  EXPECT_EQ(run(UP + "\b\b\b\b\b\b\bquit\r"), 0);
  EXPECT_NE(platform::console_transcript().find("cos(y)"), std::string::npos);
}

// A graphics mode that cannot be set ends the run with 1 after the messages, the cause
// under them, and the save question: the session's function is not lost with the window.
TEST_F(MainFlowTest, GraphicsFailureOffersTheSaveAndEndsWithStatusOne) {
  setenv("GFX_DISPLAY", "no-such-display", 1);
  EXPECT_EQ(run("x\r" + accept_settings() + answer("y")), 1);
  const std::string transcript = platform::console_transcript();
  EXPECT_NE(transcript.find("\nError Initializing Requested Video Mode.\n  - Did You Load Correct VESA Driver (TSR) ??\n"
                            "  - GFX_DISPLAY=no-such-display names no display (window, terminal or none)\n"
                            " Save settings to file \"Settings.DAT\" before leaving? "),
            std::string::npos)
      << transcript;
  EXPECT_NE(read_file("Settings.DAT").find("\r\nFn=x\r\n"), std::string::npos);
  EXPECT_EQ(platform::console_remaining_keys(), "");
}

// Numbers a double cannot hold, from the file or typed, are corrected like values out of
// range; a value with more digits than the prompt used to show is kept with Enter.
TEST_F(MainFlowTest, NonFiniteNumbersAreCorrectedAndOffersKeepTheirValue) {
  write_file("Settings.DAT", settings_file_text(default_settings(), {}) +
                                  "Length=1.2345678\r\nMultiplier=1e999\r\n");
  const std::string keys = "sin(x*y)\r\r\r" + answer("1e999") + std::string(4, '\r') + "q";
  EXPECT_EQ(run(keys + "quit\r" + answer("y")), 0);
  const std::string saved = read_file("Settings.DAT");
  EXPECT_NE(saved.find("\r\nLength=1.234568\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\r\nVPPitch=20.000000\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\r\nMultiplier=1.000000\r\n"), std::string::npos) << saved;
}

// The first picture of the window in the chosen resolution: the information band on top,
// the surface, and the formula box.
TEST_F(MainFlowTest, FirstWindowPage) {
  const fs::path dumps = folder_ / "dumps";
  fs::create_directories(dumps);
  setenv("GFX_DUMP_DIR", dumps.c_str(), 1);
  EXPECT_EQ(run("sin(x*y)\r" + std::string(6, '\r') + answer("1") + "q" + "quit\r\r"), 0);
  // The first present is the notice on the page not drawn yet, the second the picture.
  const Bitmap page = read_bitmap(read_file(dumps / "0002.bmp"));
  ASSERT_EQ(page.width, 640);
  ASSERT_EQ(page.height, 480);
  EXPECT_EQ(page.at(0, 0), 143);   // the band fades from blue ...
  EXPECT_EQ(page.at(639, 0), 80);  // ... to black
  int surface = 0;
  for (int y = 100; y < 400; ++y)
    for (int x = 100; x < 540; ++x) surface += page.at(x, y) != 16 ? 1 : 0;
  EXPECT_GT(surface, 10000);
  EXPECT_FALSE(fs::exists(dumps / "0003.bmp"));
}

// The program itself on a pipe: the stream front end, status 0 on quit, 3 when the input
// ends while it waits for a key.
TEST_F(MainFlowTest, ProgramExitStatuses) {
  const std::string program = std::string(TEST_BINARY_DIR) + "/bin/surflux";
  auto run_on = [&](const std::string& input) {
    test_tools::ProgramCall call{program, {}, input};
    call.environment = "GFX_DISPLAY=none";
    return test_tools::run_program(call);
  };
  const test_tools::ProgramRun quit = run_on("quit\r");
  EXPECT_EQ(quit.status, 0);
  EXPECT_NE(quit.out.find(" Program Interrupted.\n"), std::string::npos);
  const test_tools::ProgramRun ended = run_on("x+\r");
  EXPECT_EQ(ended.status, 3);
  EXPECT_EQ(ended.err, "surflux: end of input while waiting for a key\n");
}

}  // namespace
}  // namespace plotter::testing

namespace plotter::testing {
namespace {

// A script that runs out of keys on a graphics screen leaves it in the text mode: the
// logo and the 3D window alike.
TEST_F(MainFlowTest, ScreensLeaveTheirGraphicsModeWhenTheKeysRunOut) {
  gfx_init_mode(GFX_MODE_TEXT);
  const int text_height = gfx_screen_height();
  fs::copy_file(fs::path(TEST_SOURCE_DIR) / "../../run/LOGO.BMP", "LOGO.BMP");
  const std::string keys[] = {"", "k" "x\r" + accept_settings()};
  for (const std::string& script : keys) {
    EXPECT_EQ(run(script), 3) << script;
    EXPECT_EQ(gfx_screen_height(), text_height) << script;
  }
}

}  // namespace
}  // namespace plotter::testing
