// surflux --render of the waves sin(x^2+y^2)^2-3/4 at 1280x1024 in style lit1, taken apart:
//   BM_Render/<bmp|png|stl|obj>/<grid>  the whole command: settings, the function, the
//       picture or the mesh and the file (in a scratch folder), as run_render does it
//   BM_Render/gif/40/640x480           the same for the default turntable of 28 pictures
//   BM_PictureFile/<bmp|png>           the file alone, from the drawn page
//   BM_PngEncode/level/<n>             the PNG bytes alone, from the page's rows, at each zlib
//       level (the bytes counter is the file's size)
//   BM_Sample/<grid>                   the walk without painting: evaluation and projection
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "gfx/gfx.h"
#include "platform/image/png_writer.h"
#include "plotter/export/picture_file.h"
#include "plotter/scene/surface_sampler.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/window/window_3d.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/shell/command_line.h"
#include "plot_window.h"

namespace {

constexpr const char* FUNCTION = "sin(x^2+y^2)^2-3/4";
constexpr std::int16_t GRIDS[] = {40, 320};
constexpr std::int16_t VMODE = 4;  // 1280x1024
constexpr int LIT1 = 4;

// An empty folder of its own: no Settings.DAT is read, and the files land there.
std::filesystem::path scratch_folder() {
  const auto folder = std::filesystem::temp_directory_path() / "surflux_picture_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void render(benchmark::State& state, const char* extension, std::int16_t grid, std::int16_t vmode) {
  const auto folder = scratch_folder();
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  // The request as the command line makes it.
  const std::string output = std::string("picture.") + extension, grid_text = std::to_string(grid),
                    vmode_text = std::to_string(vmode);
  const char* const argv[] = {"surflux", "--render", FUNCTION, "--output", output.c_str(), "--grid",
                              grid_text.c_str(), "--resolution", vmode_text.c_str(), "--style", "lit1"};
  plotter::CommandLine command;
  if (plotter::read_command_line(std::size(argv), argv, command) != cmdline::GO_ON)
    return state.SkipWithError("command line refused");
  const plotter::RenderRequest& request = command.request;
  for (auto _ : state)
    if (plotter::run_render(request) != 0) return state.SkipWithError("render failed");
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(request.jobs[0].output));
  std::filesystem::current_path(before);
}

// The window at 1280x1024 in style lit1, the picture drawn when painted.
bool open_window(std::int16_t grid, bool painted) {
  if (!bench::open_window(VMODE, grid, LIT1)) return false;
  if (painted) plotter::draw_scene(bench::plot().frame(), bench::folded(FUNCTION).get());
  return true;
}

void picture_file(benchmark::State& state, const char* extension, plotter::PageEncoding encoding) {
  if (!open_window(320, true)) return state.SkipWithError("no graphics mode");
  const auto path = scratch_folder() / (std::string("picture.") + extension);
  std::vector<std::uint8_t> bytes;
  std::string reason;
  for (auto _ : state)
    if (!plotter::page_bytes(encoding, bytes) || !plotter::replace_with_bytes(path.string(), bytes, reason))
      return state.SkipWithError("not written");
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  gfx_init_mode(GFX_MODE_TEXT);
}

void png_encode(benchmark::State& state, int level) {
  if (!open_window(320, true)) return state.SkipWithError("no graphics mode");
  const int width = bench::plot().view.screenWidth, height = bench::plot().view.screenHeight;
  const std::vector<std::uint8_t> pixels(gfx_draw_page_pixels(), gfx_draw_page_pixels() + width * height);
  platform::Palette palette{};
  for (int i = 0; i < 256; ++i) gfx_get_palette_entry(std::int16_t(i), palette[i].r, palette[i].g, palette[i].b);
  std::vector<std::uint8_t> bytes;
  for (auto _ : state)
    if (!platform::png8_bytes(width, height, pixels.data(), palette, bytes, level))
      return state.SkipWithError("not encoded");
  state.counters["bytes"] = static_cast<double>(bytes.size());
  gfx_init_mode(GFX_MODE_TEXT);
}


void sample(benchmark::State& state, std::int16_t grid) {
  if (!open_window(grid, false)) return state.SkipWithError("no graphics mode");
  auto function = bench::folded(FUNCTION);
  for (auto _ : state) benchmark::DoNotOptimize(plotter::draw_scene(bench::plot().frame(), function.get(), bench::NO_PAINTER));
  gfx_init_mode(GFX_MODE_TEXT);
}

template <typename Function, typename... Args>
void add(const std::string& name, Function function, Args... args) {
  benchmark::RegisterBenchmark(name.c_str(), function, args...)->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
  for (const char* extension : {"bmp", "png", "stl", "obj"})
    for (std::int16_t grid : GRIDS)
      add(std::string("BM_Render/") + extension + "/" + std::to_string(grid), render, extension, grid, VMODE);
  add("BM_Render/gif/40/640x480", render, "gif", std::int16_t{40}, std::int16_t{1});
  add("BM_PictureFile/bmp", picture_file, "bmp", plotter::PageEncoding::Bmp);
  add("BM_PictureFile/png", picture_file, "png", plotter::PageEncoding::Png);
  for (int level = 1; level <= 9; ++level) add("BM_PngEncode/level/" + std::to_string(level), png_encode, level);
  for (std::int16_t grid : GRIDS) add("BM_Sample/" + std::to_string(grid), sample, grid);
  return true;
}();

}  // namespace
