// One picture of sin(x)*cos(y): the walk, the evaluations and the painting, at the smallest
// and the largest grid, in the "none" display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/engine.h"
#include "gfx/gfx.h"
#include "plotter/renderer/surface_sampler.h"
#include "plotter/renderer/tile_painter.h"
#include "plotter/renderer/view_geometry.h"
#include "plotter/renderer/window_3d.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_file.h"

namespace {

std::unique_ptr<engine::ParseNode> folded(const char* text) {
  engine::set_program_variant(engine::Variant::Plotter);
  char line[engine::LINE_BUFFER_SIZE] = {};
  std::snprintf(line, sizeof line, "%s", text);
  std::unique_ptr<engine::ParseNode> root;
  char* fault = nullptr;
  engine::parse_expression(root, line, fault);
  engine::simplify_syntax(root);
  engine::fold_constants(root);
  return root;
}

void BM_DrawScene(benchmark::State& state) {
  setenv("GFX_DISPLAY", "none", 1);
  plotter::settings_defaults();
  plotter::settings.grid = static_cast<std::int16_t>(state.range(0));
  plotter::settings.hide = 1;
  plotter::settings.style = 4;
  plotter::view_derive();
  if (plotter::enter_window_mode() != 0) {
    state.SkipWithError("no graphics mode");
    return;
  }
  auto function = folded("sin(x)*cos(y)");
  plotter::view_orient();
  for (auto _ : state) {
    plotter::tileColour = plotter::settings.colorTiles;
    benchmark::DoNotOptimize(plotter::draw_scene(function.get()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));  // tiles
  gfx_init_mode(GFX_MODE_TEXT);
}
BENCHMARK(BM_DrawScene)->Arg(40)->Arg(320)->Unit(benchmark::kMillisecond);

}  // namespace
