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

class SamplerTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    recording = {};
    on_tile = nullptr;
    gfx_set_color(settings.colorBack);
    gfx_move_to(0, 0);
    gfx_fill_rect_to(view.screenWidth - 1, view.screenHeight - 1);
    view_orient();
  }
};

ScreenPoint project(double x, double y, double z) {
  ScreenPoint s;
  ViewVector r;
  view_project(x, y, z, s, r);
  return s;
}

// Each tile's corner c, projected back: the x and y of the grid point it was sampled at.
struct GridPoint { int j, i; };
GridPoint grid_point_of(const TileCorners& tile) {
  for (int i = -20; i < 20; ++i)
    for (int j = -20; j <= 20; ++j) {
      ScreenPoint s = project(j * view.step, i * view.step, 0);
      if (s.x == tile.c.x && s.y == tile.c.y) return {j, i};
    }
  return {99, 99};
}

TEST_F(SamplerTest, FlatSurfacePaintsEveryTileFarToNear) {
  auto function = testing::plot_function("0");
  EXPECT_TRUE(draw_scene(function.get(), RECORDER));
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
  EXPECT_TRUE(draw_scene(function.get(), RECORDER));
  // The x <= 0 quadrants paint nothing; in the others the column x = 0 opens no tile.
  EXPECT_EQ(recording.tiles.size(), 2u * 20 * 19);
  EXPECT_EQ(recording.steps, 4 * 20 * 21);  // every column steps the colour, usable or not
}

TEST_F(SamplerTest, SurfaceAboveTheWindowPaintsNothing) {
  auto function = testing::plot_function("10");
  EXPECT_FALSE(draw_scene(function.get(), RECORDER));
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
  view_orient();
  auto function = testing::plot_function("25");
  EXPECT_FALSE(draw_scene(function.get(), RECORDER));
  EXPECT_TRUE(recording.tiles.empty());
}

// The axes go between the quadrants: each is on the page when the next quadrant starts,
// and not before.
bool axis_pixel(ScreenPoint p) { return gfx_read_pixel(p.x, p.y) == settings.colorAxis; }
std::vector<std::vector<bool>> axesSeen;

void look_at_axes(std::size_t index) {
  if (index % 400 != 0) return;
  double r = view.halfRange;
  double h = r * view.halfHeight / view.halfWidth;
  axesSeen.push_back({axis_pixel(project(-r, 0, 0)), axis_pixel(project(0, 0, -h)),
                      axis_pixel(project(0, -r, 0)), axis_pixel(project(r, 0, 0))});
}

TEST_F(SamplerTest, AxesAreDrawnBetweenTheQuadrants) {
  axesSeen.clear();
  on_tile = look_at_axes;
  auto function = testing::plot_function("0");
  draw_scene(function.get(), RECORDER);
  using Row = std::vector<bool>;
  ASSERT_EQ(axesSeen.size(), 4u);
  EXPECT_EQ(axesSeen[0], (Row{false, false, false, false}));
  EXPECT_EQ(axesSeen[1], (Row{true, true, false, false}));  // -x and z after (-,-)
  EXPECT_EQ(axesSeen[2], (Row{true, true, true, false}));   // y after (-,+)
  EXPECT_EQ(axesSeen[3], (Row{true, true, true, true}));    // +x after (+,-)
}

TEST_F(SamplerTest, TileColourIsTheSameAfterThePicture) {
  settings.hide = 1;
  settings.style = 2;
  tileColour = 1;
  auto function = testing::plot_function("0");
  draw_scene(function.get());
  EXPECT_EQ(tileColour, 1);
}

}  // namespace
}  // namespace plotter
