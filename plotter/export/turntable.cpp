/*
 * Draws the surface once for each yaw, copies each finished page with its palette, and encodes the
 * copies together as one GIF. The function is compiled once and the scene buffers are shared by
 * all frames.
 */
#include "plotter/export/turntable.h"

#include "gfx/gfx.h"
#include "platform/image/gif_writer.h"
#include "plotter/export/shown_page.h"
#include "plotter/scene/surface_picture.h"

namespace plotter {
namespace {

// One frame's page, copied before the next picture is drawn over it.
struct FramePage {
  std::vector<std::uint8_t> pixels;
  platform::Palette palette{};
};

FramePage copy_shown_page() {
  const ShownPage shown = read_shown_page();
  const std::size_t size = static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height);
  return {std::vector<std::uint8_t>(shown.pixels, shown.pixels + size), shown.palette};
}

}  // namespace

std::vector<std::int16_t> turntable_yaws(int low, int high, int step) {
  std::vector<std::int16_t> yaws;
  // step must be above 0 for the loop to end, and low at most high so that back() has an entry.
  // With 10, 80 and 30 the way up gives 10, 40, 70 and the way down adds only 40.
  for (int yaw = low; yaw <= high; yaw += step) yaws.push_back(static_cast<std::int16_t>(yaw));
  for (int yaw = yaws.back() - step; yaw > low; yaw -= step) yaws.push_back(static_cast<std::int16_t>(yaw));
  return yaws;
}

bool turntable_gif(const PlotSettings& settings, ViewGeometry& view, const engine::ParseNode* function, const typeset::OutputBox& box,
                   std::span<const std::int16_t> yaws, int delay, std::vector<std::uint8_t>& bytes) {
  // The kit's pages are one screen: the frames are drawn one at a time.
  const std::unique_ptr<engine::CompiledTree> compiled = engine::compile_tree(function);
  PlotSettings turned = settings;
  SceneBuffers buffers;
  std::vector<FramePage> pages;
  for (const std::int16_t yaw : yaws) {
    turned.eyeYaw = yaw;
    draw_first_picture({turned, view, buffers}, *compiled, box);
    pages.push_back(copy_shown_page());
  }
  std::vector<platform::GifFrame> frames;
  // The frames point into the page copies, so pages must live until gif_bytes returns.
  for (const FramePage& page : pages) frames.push_back({page.pixels.data(), page.palette});
  return platform::gif_bytes(gfx_screen_width(), gfx_screen_height(), frames, delay, bytes);
}

}  // namespace plotter
