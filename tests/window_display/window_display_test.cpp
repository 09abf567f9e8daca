// The window display for real: Xvfb, the window read back through Xlib, keys typed with
// xdotool. Skipped where Xvfb or xdotool is missing.
#include <chrono>
#include <cstdlib>
#include <string>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/console_testing.h"
#include "tests/tools/polling.h"
#include "platform/raster/kit_draw.h"
#include "platform/screen/kit_screen.h"
#include "platform/raster/kit_text.h"
#include "virtual_x_server.h"
#include "x_client.h"

// SDL's video start-up loads D-Bus, whose one-time allocations LeakSanitizer reports.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

using namespace platform;
using namespace kit_test;

namespace {

constexpr const char* TITLE = "kit window test";

class WindowDisplayTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    if (!kit_test::have_program("xdotool")) why = "xdotool is not installed";
    else if (server.start(why)) {
      setenv("DISPLAY", server.display().c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      setenv("GFX_DISPLAY", "window", 1);
      if (!x_connect(server.display())) why = "cannot connect to Xvfb";
    }
    skip_reason = why;
  }
  static void TearDownTestSuite() {
    screen.reset();
    x_disconnect();
    server.stop();
  }
  void SetUp() override {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    console_open_scripted("");
    if (!screen) {
      screen = std::make_unique<KitScreen>();
      screen->set_program_name(TITLE);
    }
  }
  void TearDown() override {
    if (screen) screen->set_mode(KIT_MODE_TEXT);
  }

  // One look at the display's events; the keys it gives join pending.
  void poll() {
    std::uint8_t codes[64];
    std::size_t count = 0;
    screen->poll_keys(codes, count, sizeof codes);
    pending.append(codes, codes + count);
  }

  // Waits until the condition holds, letting the display handle its events meanwhile. The
  // deadline is for a machine far too busy; a condition that holds ends the wait at once.
  template <typename Condition>
  bool eventually(Condition condition) {
    const auto held_or_polled = [&] {
      if (condition()) return true;
      poll();
      return false;
    };
    return test_tools::eventually(held_or_polled, std::chrono::seconds(10), std::chrono::milliseconds(2));
  }

  // Runs the xdotool commands and waits until the display has read every event they sent:
  // a z typed after them comes last, the server keeping the events in order. The keys they
  // gave stay in pending, without the z. (A script line each, since "type" takes all that
  // follows on its line; one xdotool, since each start costs tens of milliseconds.)
  void all_read_after(const std::string& commands) {
    std::system(("printf '%s\\nkey z\\n' '" + commands + "' | DISPLAY=" + server.display() + " xdotool -").c_str());
    ASSERT_TRUE(eventually([&] { return pending.find('z') != std::string::npos; })) << commands;
    pending.erase(pending.find('z'), 1);
  }

  // The page of a 640 x 480 mode in its window, the pointer at (300, 200) over it.
  void point_into_a_shown_window() {
    ASSERT_EQ(screen->set_mode(0x101), MODE_OK);
    screen->show_page(0);
    unsigned long w = 0;
    ASSERT_TRUE(eventually([&] { return (w = x_find_window(TITLE)) != 0 && x_map_state(w) == MapState::Viewable; }));
    const std::string id = std::to_string(w);
    all_read_after("windowfocus --sync " + id + " mousemove --window " + id + " 300 200");
  }

  static inline kit_test::VirtualXServer server;
  static inline std::string skip_reason;
  static inline std::unique_ptr<KitScreen> screen;
  std::string pending;
};

std::uint32_t expected_rgb(const Kit& kit, int px, int py) {
  const Rgb6 c = kit.palette[kit_shown_pixels(kit)[std::size_t(py) * kit.width + px]];
  auto widen = [](std::uint8_t v) { return std::uint32_t(v << 2 | v >> 4); };
  return widen(c.r) << 16 | widen(c.g) << 8 | widen(c.b);
}

TEST_F(WindowDisplayTest, ShowsThePageAsItIs) {
  ASSERT_EQ(screen->set_mode(0x101), MODE_OK);
  Kit& kit = screen->kit();
  for (int i = 0; i < 256; ++i) {
    kit_set_color(kit, i);
    kit_move_to(kit, (i % 32) * 20, (i / 32) * 20);
    kit_fill_rect_to(kit, (i % 32) * 20 + 19, (i / 32) * 20 + 19);
  }
  kit_draw_text(kit, 10, 300, 15, "Hello, window: x^2 + y^2");
  kit_set_palette_entry(kit, 200, 63, 32, 1);
  screen->show_page(0);

  unsigned long w = 0;
  ASSERT_TRUE(eventually([&] { return (w = x_find_window(TITLE)) != 0; }));
  EXPECT_EQ(x_map_state(w), MapState::Viewable);
  int width = 0, height = 0;
  x_window_size(w, width, height);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);

  int mismatches = 0;
  eventually([&] {
    screen->present();
    std::vector<std::uint32_t> rgb;
    if (!x_window_pixels(w, 640, 480, rgb)) return false;
    mismatches = 0;
    for (int py = 0; py < 480; ++py)
      for (int px = 0; px < 640; ++px)
        if (rgb[std::size_t(py) * 640 + px] != expected_rgb(kit, px, py)) ++mismatches;
    return mismatches == 0;
  });
  EXPECT_EQ(mismatches, 0);
}

// The window resized by hand: at once (while a key is awaited, without a new present)
// the page is drawn again, reduced by the mean of each 2 x 2 block at half size, so that
// text stays readable, and enlarged to whole squares of 2 x 2 at twice the size.
TEST_F(WindowDisplayTest, AResizedWindowShowsThePageReducedByMeansOrByWholeMultiples) {
  ASSERT_EQ(screen->set_mode(0x101), MODE_OK);
  Kit& kit = screen->kit();
  for (int row = 0; row < 28; ++row) {
    std::string text;
    for (int i = 0; i < 78; ++i) text += char(32 + (row * 78 + i) % 95);
    kit_draw_text(kit, 4, 8 + row * 17, std::uint8_t(9 + row % 7), text.c_str());
  }
  screen->show_page(0);
  unsigned long w = 0;
  ASSERT_TRUE(eventually([&] { return (w = x_find_window(TITLE)) != 0 && x_map_state(w) == MapState::Viewable; }));
  // At the top left, so that the window enlarged stays on the screen and can be read.
  std::system(("DISPLAY=" + server.display() + " xdotool windowmove --sync " + std::to_string(w) + " 0 0").c_str());
  const std::string resize = "DISPLAY=" + server.display() + " xdotool windowsize " + std::to_string(w) + " ";
  screen->before_key_wait();

  auto widen = [](std::uint8_t v) { return int(v << 2 | v >> 4); };
  auto channel = [&](int px, int py, int shift) {
    const Rgb6 c = kit.palette[kit_shown_pixels(kit)[std::size_t(py) * kit.width + px]];
    return widen(shift == 16 ? c.r : shift == 8 ? c.g : c.b);
  };
  std::system((resize + "320 240").c_str());
  int mismatches = -1;
  EXPECT_TRUE(eventually([&] {
    int width = 0, height = 0;
    x_window_size(w, width, height);
    std::vector<std::uint32_t> rgb;
    if (width != 320 || height != 240 || !x_window_pixels(w, 320, 240, rgb)) return false;
    mismatches = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x)
        for (int shift : {16, 8, 0}) {
          const int sum = channel(2 * x, 2 * y, shift) + channel(2 * x + 1, 2 * y, shift) +
                          channel(2 * x, 2 * y + 1, shift) + channel(2 * x + 1, 2 * y + 1, shift);
          if (std::abs(int(rgb[y * 320 + x] >> shift & 0xff) - (sum + 2) / 4) > 1) ++mismatches;
        }
    return mismatches == 0;
  }));
  EXPECT_EQ(mismatches, 0);

  std::system((resize + "1280 960").c_str());
  EXPECT_TRUE(eventually([&] {
    int width = 0, height = 0;
    x_window_size(w, width, height);
    std::vector<std::uint32_t> rgb;
    if (width != 1280 || height != 960 || !x_window_pixels(w, 1280, 960, rgb)) return false;
    mismatches = 0;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 1280; ++x)
        if (rgb[std::size_t(y) * 1280 + x] != expected_rgb(kit, x / 2, y / 2)) ++mismatches;
    return mismatches == 0;
  }));
  EXPECT_EQ(mismatches, 0);
}

TEST_F(WindowDisplayTest, KeysArriveAsDosCodes) {
  ASSERT_EQ(screen->set_mode(0x103), MODE_OK);
  screen->show_page(0);
  unsigned long w = 0;
  ASSERT_TRUE(eventually([&] { return (w = x_find_window(TITLE)) != 0 && x_map_state(w) == MapState::Viewable; }));
  const std::string id = std::to_string(w);
  x_bind_keysyms({"eacute", "egrave"});
  all_read_after("windowfocus --sync " + id);  // with the new keyboard's notice before the z

  const struct {
    const char* keys;
    std::string codes;
  } cases[] = {
      {"key Up Down Left Right", std::string("\0H\0P\0K\0M", 8)},
      {"key Return BackSpace Tab Escape", "\r\b\t\033"},
      {"key F1 F10 Home End Prior Next Insert Delete",
       std::string("\0;\0D\0G\0O\0I\0Q\0R\0S", 16)},
      {"type qQ7+", "qQ7+"},
      {"key eacute egrave", "\x82\x8a"},  // é and è
  };
  for (const auto& c : cases) {
    pending.clear();
    all_read_after(c.keys);
    EXPECT_EQ(pending, c.codes) << c.keys;
  }
}

TEST_F(WindowDisplayTest, ClosingTheWindowTypesEscAndQAtTheNextKeyWait) {
  ASSERT_EQ(screen->set_mode(0x101), MODE_OK);
  screen->show_page(0);
  unsigned long w = 0;
  ASSERT_TRUE(eventually([&] { return (w = x_find_window(TITLE)) != 0; }));
  screen->before_key_wait();
  pending.clear();
  x_send_close(w);
  eventually([&] { return !pending.empty(); });
  EXPECT_EQ(pending, "\033");
  // Discarding the waiting keys polls without waiting: the q stays back (the 3D window
  // discards before every key it reads).
  pending.clear();
  for (int i = 0; i < 3; ++i) poll();
  EXPECT_EQ(pending, "");
  screen->before_key_wait();
  eventually([&] { return !pending.empty(); });
  EXPECT_EQ(pending, "q");

  // A screen that Esc already left does not get the q.
  screen->before_key_wait();
  x_send_close(w);
  pending.clear();
  eventually([&] { return !pending.empty(); });
  EXPECT_EQ(pending, "\033");
  screen->set_mode(KIT_MODE_TEXT);
  ASSERT_EQ(screen->set_mode(0x101), MODE_OK);
  screen->before_key_wait();
  pending.clear();
  for (int i = 0; i < 3; ++i) poll();  // the close was read already: nothing comes
  EXPECT_EQ(pending, "");
}

// A drag and the wheel, sent with xdotool, come as the keys that turn the surface, one for
// each wait for a key (the close test shows that a discard between waits takes none).
TEST_F(WindowDisplayTest, DragAndWheelComeAsTheTurningKeys) {
  ASSERT_NO_FATAL_FAILURE(point_into_a_shown_window());
  // The keys of one gesture, over six waits: the motion is all gathered by then, so each
  // wait gives its key, if any, at the first look.
  auto keys_per_wait = [&](const std::string& gesture) {
    pending.clear();
    all_read_after(gesture);
    for (int i = 0; i < 6; ++i) {
      const std::size_t before = pending.size();
      screen->before_key_wait();
      poll();
      EXPECT_LE(pending.size() - before, 1u) << gesture;
    }
    return pending;
  };
  keys_per_wait("mousedown 1 mousemove_relative -- 1 1 mouseup 1");  // the pointer is known here now
  const struct {
    const char* gesture;
    std::string keys;
  } cases[] = {
      // Eight pixels right in two moves: two roll steps; and back to the left.
      {"mousedown 1 mousemove_relative -- 4 0 mousemove_relative -- 4 0 mouseup 1", "77"},
      {"mousedown 1 mousemove_relative -- -8 0 mouseup 1", "11"},
      {"mousedown 1 mousemove_relative -- 0 5 mousemove_relative -- 0 4 mouseup 1", "33"},
      {"mousedown 1 mousemove_relative -- 0 -8 mouseup 1", "99"},
      // A long drag gathered while nothing is drawn: only a few steps, no backlog.
      {"mousedown 1 mousemove_relative -- 80 0 mouseup 1", "777"},
      {"mousemove_relative -- 40 0", ""},  // no button, no turn
      {"click 4", "-"},
      {"click 5 click 5", "++"},
  };
  for (const auto& c : cases) EXPECT_EQ(keys_per_wait(c.gesture), c.keys) << c.gesture;
}

// A click comes as 0 KEY_CLICK, with the page pixel under it, once a screen asks for clicks
// and until the next mode set; a drag of more than a few pixels is no click.
TEST_F(WindowDisplayTest, ClicksComeOnlyWhereAScreenAsksForThem) {
  const std::string click(std::string("\0", 1) + char(KEY_CLICK));
  ASSERT_NO_FATAL_FAILURE(point_into_a_shown_window());
  all_read_after("click 1");
  EXPECT_EQ(pending, "") << "not asked for";

  screen->report_clicks();
  pending.clear();
  all_read_after("click 1");
  EXPECT_EQ(pending, click);
  int x = 0, y = 0;
  EXPECT_TRUE(screen->click_position(x, y));
  EXPECT_EQ(x, 300);  // the page at its own size from the window's corner
  EXPECT_EQ(y, 200);
  pending.clear();
  all_read_after("mousedown 1 mousemove_relative -- 8 0 mouseup 1");
  EXPECT_EQ(pending, "") << "a drag";

  ASSERT_EQ(screen->set_mode(0x101), MODE_OK);
  screen->show_page(0);
  pending.clear();
  all_read_after("click 1");
  EXPECT_EQ(pending, "") << "a new mode";
  EXPECT_FALSE(screen->click_position(x, y));
}

// The renderer may make the window anew; the user sees one window appear, not a first one
// that flashes and vanishes (and takes a close sent to it along).
TEST_F(WindowDisplayTest, TheFirstWindowAppearsOnce) {
  constexpr const char* title = "kit window test, first window";
  KitScreen first;
  first.set_program_name(title);
  x_watch_maps();
  ASSERT_EQ(first.set_mode(0x101), MODE_OK);
  first.show_page(0);
  unsigned long w = 0;
  ASSERT_TRUE(eventually([&] { return (w = x_find_window(title)) != 0 && x_map_state(w) == MapState::Viewable; }));
  EXPECT_EQ(x_maps_seen(), 1);
  first.set_mode(KIT_MODE_TEXT);
}

TEST_F(WindowDisplayTest, TextModeHidesTheWindowAndTheNextModeResizesIt) {
  ASSERT_EQ(screen->set_mode(0x101), MODE_OK);
  screen->show_page(0);
  unsigned long w = 0;
  ASSERT_TRUE(eventually([&] { return (w = x_find_window(TITLE)) != 0 && x_map_state(w) == MapState::Viewable; }));
  EXPECT_EQ(screen->set_mode(KIT_MODE_TEXT), MODE_OK);
  EXPECT_TRUE(eventually([&] { return x_map_state(w) == MapState::Unmapped; }));

  ASSERT_EQ(screen->set_mode(0x103), MODE_OK);
  screen->show_page(0);
  EXPECT_TRUE(eventually([&] {
    int width = 0, height = 0;
    x_window_size(w, width, height);
    return x_map_state(w) == MapState::Viewable && width == 800 && height == 600;
  }));
}

}  // namespace
