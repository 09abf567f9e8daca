// One redraw of the 3D window in a terminal, measured from outside as the user meets it:
// surflux runs on a pseudo-terminal (GFX_TERMINAL names the picture, so nothing is asked)
// with sin(x)*cos(y) in Lit 1, grid 80, the information band on, at 640x480 or 1280x1024;
// the terminal is 200 x 60 cells of 10 x 20 pixels, so the page is never reduced, or, for
// <resolution>/shrunk, 100 x 35 cells of 6 x 13 (an xterm's default), so the 1280x1024 page
// is shrunk to 552 x 442. Each iteration types + or - (the pitch goes up and down again) and
// reads until the terminal has been quiet for QUIET_MS.
//   BM_TerminalFrame/<picture>/<resolution>   time: from the key to the last byte;
//                                             bytes: what the terminal was sent per key;
//                                             median_ms: the median of the key times
//   BM_FrameEncode/<picture>/<resolution>     the same page's frame alone, from its indexes and
//                                             palette (bytes: the frame's size); with /shrunk,
//                                             shrunk to 552 x 442 first (frame_pixels.h)
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "platform/terminal/frame_pixels.h"
#include "platform/terminal/kitty_encoder.h"
#include "platform/terminal/sixel_encoder.h"
#include "plot_window.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/plot_styles.h"
#include "plotter/settings/settings_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int QUIET_MS = 250;
constexpr const char* FUNCTION = "sin(x)*cos(y)";

struct TerminalCells {
  int columns, rows, cell_width, cell_height;
};
constexpr TerminalCells ROOMY{200, 60, 10, 20};
constexpr TerminalCells XTERM_DEFAULT{100, 35, 6, 13};

class Surflux {
 public:
  Surflux(const char* picture, int vMode, const TerminalCells& cells) {
    folder_ = fs::temp_directory_path() / ("terminal-frames-bench-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    bench::plot().settings = plotter::default_settings();
    bench::plot().settings.vMode = std::int16_t(vMode);
    bench::plot().settings.grid = 80;
    bench::plot().settings.style = std::int16_t(plotter::PlotStyle::Lit1);
    bench::plot().settings.onScreenInfos = 1;
    plotter::settings_write_file((folder_ / plotter::SETTINGS_FILE).c_str(), bench::plot().settings, {});
    winsize size{};
    size.ws_col = std::uint16_t(cells.columns);
    size.ws_row = std::uint16_t(cells.rows);
    size.ws_xpixel = std::uint16_t(cells.columns * cells.cell_width);
    size.ws_ypixel = std::uint16_t(cells.rows * cells.cell_height);
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(folder_.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      setenv("GFX_DISPLAY", "terminal", 1);
      setenv("GFX_TERMINAL", picture, 1);
      unsetenv("TMUX");
      unsetenv("GFX_DUMP_DIR");
      execl(SURFLUX, SURFLUX, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Surflux() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  bool started() const { return pid_ > 0; }

  void type(const std::string& keys) { (void)!write(fd_, keys.data(), keys.size()); }

  // Reads until quiet_ms pass without a byte; the bytes read and the time of the last one.
  std::size_t read_until_quiet(int quiet_ms, Clock::time_point& last) {
    std::size_t total = 0;
    char buffer[1 << 16];
    pollfd p{fd_, POLLIN, 0};
    while (poll(&p, 1, quiet_ms) > 0) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      total += std::size_t(n);
      last = Clock::now();
    }
    return total;
  }

 private:
  fs::path folder_;
  pid_t pid_ = -1;
  int fd_ = -1;
};

void terminal_frame(benchmark::State& state, const char* picture, int vMode, TerminalCells cells) {
  Surflux surflux(picture, vMode, cells);
  if (!surflux.started()) return state.SkipWithError("surflux does not start");
  Clock::time_point last;
  surflux.read_until_quiet(1000, last);
  // The line editor and the settings drop keys typed ahead: one answer at a time.
  surflux.type(std::string(FUNCTION) + "\r");
  for (int answer = 0; answer < 7; ++answer) {
    surflux.read_until_quiet(QUIET_MS, last);
    surflux.type("\r");
  }
  if (surflux.read_until_quiet(2000, last) == 0) return state.SkipWithError("no window");
  std::size_t bytes = 0;
  std::vector<double> times;
  bool up = true;
  for (auto _ : state) {
    const auto typed = Clock::now();
    surflux.type(up ? "+" : "-");
    up = !up;
    last = typed;
    bytes += surflux.read_until_quiet(QUIET_MS, last);
    times.push_back(std::chrono::duration<double>(last - typed).count());
    state.SetIterationTime(times.back());
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1000;
  state.counters["bytes"] = double(bytes) / double(state.iterations());
  surflux.type("q");
}

// The first picture of the window as surflux shows it with the settings above.
bool draw_window_page(int vMode) {
  if (!bench::open_window(std::int16_t(vMode), 80, int(plotter::PlotStyle::Lit1))) return false;
  bench::plot().settings.hide = 0;
  bench::plot().settings.onScreenInfos = 1;
  char line[engine::LINE_BUFFER_SIZE] = {};
  std::snprintf(line, sizeof line, "%s", FUNCTION);
  prompt::PreparedExpression expression;
  prompt::prepare_expression(line, {false, engine::Variant::Plotter}, expression);
  typeset::OutputBox box;
  prompt::typeset_expression(expression.tree.get(), box, engine::Variant::Plotter);
  plotter::draw_first_picture(bench::plot().frame(), expression.root.get(), box);
  return true;
}

void frame_encode(benchmark::State& state, const char* picture, int vMode, bool shrunk) {
  if (!draw_window_page(vMode)) return state.SkipWithError("no graphics mode");
  platform::Kit kit;
  kit.width = bench::plot().view.screenWidth;
  kit.height = bench::plot().view.screenHeight;
  kit.pages[kit.shown_page].assign(gfx_draw_page_pixels(), gfx_draw_page_pixels() + kit.width * kit.height);
  for (int i = 0; i < 256; ++i) gfx_get_palette_entry(std::int16_t(i), kit.palette[i].r, kit.palette[i].g, kit.palette[i].b);
  const int width = shrunk ? 552 : kit.width, height = shrunk ? 442 : kit.height;
  const bool kitty = std::string(picture) == "kitty";
  platform::FramePixels frame;
  std::size_t bytes = 0;
  for (auto _ : state) {
    frame.take(kit, width, height, 0, height, platform::MOST_CHOSEN_COLOURS);
    const std::string encoded = kitty ? platform::kitty_image(width, height, frame.pixels(), frame.palette(), 1)
                                      : platform::sixel_image(width, height, frame.pixels(), frame.palette());
    bytes = encoded.size();
  }
  state.counters["bytes"] = double(bytes);
  gfx_init_mode(GFX_MODE_TEXT);
}

const bool registered = [] {
  for (const char* picture : {"kitty", "sixel", "symbols"})
    for (const auto& [vMode, label] : {std::pair{1, "640x480"}, std::pair{4, "1280x1024"}}) {
      const std::string name = std::string("BM_TerminalFrame/") + picture + "/" + label;
      benchmark::RegisterBenchmark(name.c_str(), terminal_frame, picture, vMode, ROOMY)
          ->UseManualTime()
          ->Iterations(12)
          ->Unit(benchmark::kMillisecond);
      if (vMode == 4)
        benchmark::RegisterBenchmark((name + "/shrunk").c_str(), terminal_frame, picture, vMode, XTERM_DEFAULT)
            ->UseManualTime()
            ->Iterations(12)
            ->Unit(benchmark::kMillisecond);
      if (std::string(picture) != "symbols")
        for (const bool shrunk : {false, true}) {
          if (shrunk && vMode != 4) continue;
          const std::string encode = std::string("BM_FrameEncode/") + picture + "/" + label + (shrunk ? "/shrunk" : "");
          benchmark::RegisterBenchmark(encode.c_str(), frame_encode, picture, vMode, shrunk)->Unit(benchmark::kMillisecond);
        }
    }
  return true;
}();

}  // namespace
