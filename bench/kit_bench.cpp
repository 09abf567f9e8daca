// The kit's primitives on a 1280 x 1024 page, and a present with a page dump.
// Tiles and their edges come at two sizes: about 30 pixels (grid 40) and 2 to 4 pixels
// (grid 320), where the cost per primitive rather than per pixel decides.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/image/bmp_writer.h"
#include "platform/raster/kit.h"
#include "platform/raster/kit_draw.h"
#include "platform/screen/kit_screen.h"
#include "platform/raster/kit_text.h"
#include "platform/raster/kit_triangle.h"

namespace {

platform::Kit big_kit() {
  platform::Kit kit;
  platform::kit_set_mode(kit, 0x107);
  return kit;
}

// A tile as the plotter paints it: two triangles sharing the diagonal a-d, with corners
// a (x, y), b (x + bx, y + by), c (x + cx, y + cy) and d = b + c - a, skewed a little from
// tile to tile. About 30 pixels wide at grid 40, 4 at grid 320.
void fill_tiles(benchmark::State& state, int bx, int by, int cx, int cy) {
  platform::Kit kit = big_kit();
  int i = 0;
  for (auto _ : state) {
    const int x = (i * 37) % 1200, y = (i * 53) % 980, skew = i % 3;
    platform::kit_set_color(kit, static_cast<std::uint8_t>(i++));
    platform::kit_fill_triangle(kit, x, y, x + bx + skew, y + by, x + bx + cx, y + by + cy);
    platform::kit_fill_triangle(kit, x, y, x + cx, y + cy, x + bx + cx, y + by + cy);
  }
  benchmark::DoNotOptimize(kit.pages[0].data());
}

void BM_FillTile(benchmark::State& state) { fill_tiles(state, 3, 25, 31, 4); }
BENCHMARK(BM_FillTile);

void BM_FillSmallTile(benchmark::State& state) { fill_tiles(state, 0, 2, 4, 1); }
BENCHMARK(BM_FillSmallTile);

// The three edges of a small tile.
void BM_SmallTileEdges(benchmark::State& state) {
  platform::Kit kit = big_kit();
  int i = 0;
  for (auto _ : state) {
    const int x = (i * 37) % 1200, y = (i * 53) % 980, skew = i++ % 3;
    platform::kit_line(kit, x + skew, y + 3, x, y, 7);
    platform::kit_line(kit, x + skew, y + 3, x + 4 + skew, y + 3, 7);
    platform::kit_line(kit, x, y, x + 4, y + 1, 7);
  }
  benchmark::DoNotOptimize(kit.pages[0].data());
}
BENCHMARK(BM_SmallTileEdges);

void BM_LongLine(benchmark::State& state) {
  platform::Kit kit = big_kit();
  for (auto _ : state) {
    platform::kit_move_to(kit, -100, 5);
    platform::kit_line_to(kit, 1400, 1000);
  }
  benchmark::DoNotOptimize(kit.pages[0].data());
}
BENCHMARK(BM_LongLine);

// The information band at the largest mode: 53 shaded rows across the page.
void BM_ShadedBand(benchmark::State& state) {
  platform::Kit kit = big_kit();
  for (auto _ : state) {
    for (int row = 0; row <= 53; ++row) platform::kit_shaded_hline(kit, 0, 143, 1279, 80, row);
  }
  benchmark::DoNotOptimize(kit.pages[0].data());
}
BENCHMARK(BM_ShadedBand);

void BM_ClearPage(benchmark::State& state) {
  platform::Kit kit = big_kit();
  for (auto _ : state) {
    platform::kit_move_to(kit, 0, 0);
    platform::kit_fill_rect_to(kit, 1279, 1023);
  }
  benchmark::DoNotOptimize(kit.pages[0].data());
}
BENCHMARK(BM_ClearPage);

// A formula screen's worth of text: 31 rows of 94 characters at the plotter's largest scale.
void BM_TextScreen(benchmark::State& state) {
  platform::Kit kit = big_kit();
  platform::kit_set_text_scale(kit, 1.6f, 1024.0f / 600);
  const std::string row(94, 'x');
  for (auto _ : state) {
    for (int r = 0; r < 31; ++r) platform::kit_draw_text(kit, 0, r * kit.cell_height, 15, row.c_str());
  }
  benchmark::DoNotOptimize(kit.pages[0].data());
}
BENCHMARK(BM_TextScreen);

void BM_PresentWithDump(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "kit_bench_dumps";
  std::filesystem::create_directories(dir);
  setenv("GFX_DISPLAY", "none", 1);
  setenv("GFX_DUMP_DIR", dir.c_str(), 1);
  platform::KitScreen screen;
  screen.set_mode(0x107);
  int i = 0;
  for (auto _ : state) {
    platform::kit_set_color(screen.kit(), static_cast<std::uint8_t>(++i));
    platform::kit_write_pixel(screen.kit(), 0, 0);  // a changed picture every time
    screen.show_page(0);
  }
  screen.set_mode(3);
  unsetenv("GFX_DUMP_DIR");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PresentWithDump);

}  // namespace
