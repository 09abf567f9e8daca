// The kit's primitives on a 1280 x 1024 page, and a present with a page dump.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/kit/bmp_writer.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_screen.h"

namespace {

platform::Kit big_kit() {
  platform::Kit kit;
  platform::kit_set_mode(kit, 0x107);
  return kit;
}

// A tile as the plotter paints it: two triangles sharing the diagonal, about 30 pixels wide.
void BM_FillTile(benchmark::State& state) {
  platform::Kit kit = big_kit();
  int i = 0;
  for (auto _ : state) {
    const int x = (i * 37) % 1200, y = (i * 53) % 980;
    platform::kit_set_color(kit, static_cast<std::uint8_t>(i++));
    platform::kit_fill_triangle(kit, x, y, x + 3, y + 25, x + 31, y + 4);
    platform::kit_fill_triangle(kit, x, y, x + 31, y + 4, x + 34, y + 30);
  }
  benchmark::DoNotOptimize(kit.pages[0].data());
}
BENCHMARK(BM_FillTile);

void BM_LongLine(benchmark::State& state) {
  platform::Kit kit = big_kit();
  for (auto _ : state) {
    platform::kit_move_to(kit, -100, 5);
    platform::kit_line_to(kit, 1400, 1000);
  }
  benchmark::DoNotOptimize(kit.pages[0].data());
}
BENCHMARK(BM_LongLine);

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
