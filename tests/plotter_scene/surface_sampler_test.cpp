#include "plotter/scene/surface_sampler.h"

#include <gtest/gtest.h>

#include <vector>

#include "render_fixture.h"

namespace plotter {
namespace {

// What the walk handed to the painter, in order.
struct Recording {
  std::vector<TileCorners> tiles;
  int steps = 0;
  int rowsFinished = 0;
};
Recording recording;

// Called back from the first tile of each quadrant (tile numbers 0, 400, 800, 1200 at grid 40).
void (*on_tile)(std::size_t index) = nullptr;

void record_tile(const TileCorners& tile) {
  if (on_tile) on_tile(recording.tiles.size());
  recording.tiles.push_back(tile);
}
void record_step() { ++recording.steps; }
void record_finish(ScreenPoint, ScreenPoint) { ++recording.rowsFinished; }

constexpr TilePainter RECORDER{record_tile, record_step, record_finish};

// The state the recorder's callbacks look at: the running test's.
const testing::PlotState* drawn = nullptr;

class SamplerTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    recording = {};
    on_tile = nullptr;
    drawn = &state;
    gfx_set_color(settings.colorBack);
    gfx_move_to(0, 0);
    gfx_fill_rect_to(view.screenWidth - 1, view.screenHeight - 1);
    view_orient(settings, view);
  }
};

ScreenPoint project(double x, double y, double z) {
  ScreenPoint s;
  ViewVector r;
  view_project(drawn->settings, drawn->view, x, y, z, s, r);
  return s;
}

// Each tile's corner c, projected back: the x and y of the grid point it was sampled at.
struct GridPoint { int j, i; };
GridPoint grid_point_of(const TileCorners& tile) {
  for (int i = -20; i < 20; ++i)
    for (int j = -20; j <= 20; ++j) {
      ScreenPoint s = project(j * drawn->view.step, i * drawn->view.step, 0);
      if (s.x == tile.c.x && s.y == tile.c.y) return {j, i};
    }
  return {99, 99};
}

TEST_F(SamplerTest, FlatSurfacePaintsEveryTileFarToNear) {
  auto function = testing::plot_function("0");
  EXPECT_TRUE(draw_scene(state.frame(), function.get(), RECORDER));
  ASSERT_EQ(recording.tiles.size(), 1600u);
  EXPECT_EQ(recording.steps, 4 * 20 * 21);
  EXPECT_EQ(recording.rowsFinished, 4 * 20);

  // Quadrants (-,-), (-,+), (+,-), (+,+); rows from low y, each row from low x.
  struct Quadrant { int jFirst, iFirst; };
  const Quadrant quadrants[] = {{-20, -20}, {-20, 0}, {0, -20}, {0, 0}};
  std::size_t n = 0;
  for (const Quadrant& q : quadrants)
    for (int i = q.iFirst; i < q.iFirst + 20; ++i)
      for (int j = q.jFirst + 1; j <= q.jFirst + 20; ++j, ++n) {
        GridPoint p = grid_point_of(recording.tiles[n]);
        ASSERT_EQ(p.j, j) << "tile " << n;
        ASSERT_EQ(p.i, i) << "tile " << n;
      }
  EXPECT_DOUBLE_EQ(recording.tiles[0].height, 0.0);
}

TEST_F(SamplerTest, ColumnsWithoutValuesOpenAndCloseNoTile) {
  auto function = testing::plot_function("ln(x)");
  EXPECT_TRUE(draw_scene(state.frame(), function.get(), RECORDER));
  // The x <= 0 quadrants paint nothing; in the others the column x = 0 opens no tile.
  EXPECT_EQ(recording.tiles.size(), 2u * 20 * 19);
  EXPECT_EQ(recording.steps, 4 * 20 * 21);  // every column steps the colour, usable or not
}

TEST_F(SamplerTest, SurfaceAboveTheWindowPaintsNothing) {
  auto function = testing::plot_function("10");
  EXPECT_FALSE(draw_scene(state.frame(), function.get(), RECORDER));
  EXPECT_TRUE(recording.tiles.empty());
  EXPECT_EQ(recording.rowsFinished, 0);
  // The axes are drawn all the same.
  ScreenPoint o = project(0, 0, 0);
  EXPECT_EQ(gfx_read_pixel(o.x, o.y), settings.colorAxis);
}

TEST_F(SamplerTest, SurfaceBehindTheEyeIsLeftOut) {
  // From straight above, a plane 25 high lies behind the eye at distance 20; projected
  // through the eye it would land mirrored in the middle of the screen.
  settings.eyeRoll = 1;
  view_orient(settings, view);
  auto function = testing::plot_function("25");
  EXPECT_FALSE(draw_scene(state.frame(), function.get(), RECORDER));
  EXPECT_TRUE(recording.tiles.empty());
}

// The axes go between the quadrants: each is on the page when the next quadrant starts,
// and not before.
bool axis_pixel(ScreenPoint p) { return gfx_read_pixel(p.x, p.y) == drawn->settings.colorAxis; }
std::vector<std::vector<bool>> axesSeen;

void look_at_axes(std::size_t index) {
  if (index % 400 != 0) return;
  const ViewGeometry& view = drawn->view;
  double r = view.halfRange;
  double h = r * view.halfHeight / view.halfWidth;
  axesSeen.push_back({axis_pixel(project(-r, 0, 0)), axis_pixel(project(0, 0, -h)),
                      axis_pixel(project(0, -r, 0)), axis_pixel(project(r, 0, 0))});
}

TEST_F(SamplerTest, AxesAreDrawnBetweenTheQuadrants) {
  axesSeen.clear();
  on_tile = look_at_axes;
  auto function = testing::plot_function("0");
  draw_scene(state.frame(), function.get(), RECORDER);
  using Row = std::vector<bool>;
  ASSERT_EQ(axesSeen.size(), 4u);
  EXPECT_EQ(axesSeen[0], (Row{false, false, false, false}));
  EXPECT_EQ(axesSeen[1], (Row{true, true, false, false}));  // -x and z after (-,-)
  EXPECT_EQ(axesSeen[2], (Row{true, true, true, false}));   // y after (-,+)
  EXPECT_EQ(axesSeen[3], (Row{true, true, true, true}));    // +x after (+,-)
}

std::vector<std::uint8_t> page_now() {
  const std::uint8_t* pixels = gfx_draw_page_pixels();
  return {pixels, pixels + static_cast<std::size_t>(gfx_screen_width()) * gfx_screen_height()};
}

// A picture comes from its own frame alone: one drawn between two of another frame's, with
// other settings, view and buffers, leaves the second the same as the first. (The kit's
// pages, colour and position are one screen, so two frames take turns on it.)
TEST_F(SamplerTest, APictureDependsOnItsFrameAlone) {
  testing::PlotState other;
  other.settings.hide = 1;
  other.settings.style = 3;
  other.settings.grid = 8;
  other.settings.eyeYaw = 60;
  view_derive(other.settings, other.view);
  view_fit_screen(other.view);
  view_orient(other.settings, other.view);
  settings.hide = 1;
  settings.style = 2;
  auto function = testing::plot_function("sin(x)*y");
  draw_scene(state.frame(), function.get());
  const std::vector<std::uint8_t> first = page_now();
  draw_scene(other.frame(), function.get());
  ASSERT_NE(page_now(), first);
  gfx_set_color(settings.colorBack);
  gfx_move_to(0, 0);
  gfx_fill_rect_to(view.screenWidth - 1, view.screenHeight - 1);
  draw_scene(state.frame(), function.get());
  EXPECT_EQ(page_now(), first);
}

}  // namespace
}  // namespace plotter
