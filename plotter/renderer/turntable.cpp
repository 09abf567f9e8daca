/*
 * Renders the surface once for each yaw in a list and encodes the resulting pages as one GIF. Each
 * picture goes through the shared settings and the single draw page, so a page is copied out with
 * its palette before the next yaw is drawn, and encoding starts once the last copy is made.
 */
#include "plotter/renderer/turntable.h"

#include "gfx/gfx.h"
#include "platform/kit/gif_writer.h"
#include "plotter/renderer/window_3d.h"
#include "plotter/settings/plot_settings.h"

namespace plotter {
namespace {

// One frame's page, copied before the next picture is drawn over it.
struct FramePage {
  std::vector<std::uint8_t> pixels;
  platform::Palette palette{};
};

FramePage copy_shown_page() {
  FramePage page;
  const std::uint8_t* pixels = gfx_draw_page_pixels();
  page.pixels.assign(pixels, pixels + std::size_t(gfx_screen_width()) * std::size_t(gfx_screen_height()));
  for (int index = 0; index < 256; ++index) {
    platform::Rgb6& c = page.palette[static_cast<std::size_t>(index)];
    gfx_get_palette_entry(static_cast<std::int16_t>(index), c.r, c.g, c.b);
  }
  return page;
}

}  // namespace

// Swings up and back without repeating either end, so that a loop does not pause there: 0, 30, 10
// gives 0 10 20 30 20 10. Needs low <= high, since back() must have an element, and a positive
// step.
std::vector<std::int16_t> turntable_yaws(int low, int high, int step) {
  std::vector<std::int16_t> yaws;
  for (int yaw = low; yaw <= high; yaw += step) yaws.push_back(static_cast<std::int16_t>(yaw));
  for (int yaw = yaws.back() - step; yaw > low; yaw -= step) yaws.push_back(static_cast<std::int16_t>(yaw));
  return yaws;
}

bool turntable_gif(const engine::ParseNode* function, const typeset::OutputBox& box,
                   std::span<const std::int16_t> yaws, int delay, std::vector<std::uint8_t>& bytes) {
  // The kit is one screen and the view one record: the frames are drawn one at a time.
  const std::int16_t saved_yaw = settings.eyeYaw;
  std::vector<FramePage> pages;
  for (const std::int16_t yaw : yaws) {
    settings.eyeYaw = yaw;
    draw_first_picture(function, box);
    pages.push_back(copy_shown_page());
  }
  // Only the setting goes back; the draw page still holds the last yaw's picture.
  settings.eyeYaw = saved_yaw;
  std::vector<platform::GifFrame> frames;
  // Takes a bare pointer into pages, which must therefore outlive the encoding.
  for (const FramePage& page : pages) frames.push_back({page.pixels.data(), page.palette});
  return platform::gif_bytes(gfx_screen_width(), gfx_screen_height(), frames, delay, bytes);
}

}  // namespace plotter
