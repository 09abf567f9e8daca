/*
 * Checks how view geometry follows from the plot settings and how space points become pixels. An
 * open window supplies the screen metrics and zoom, view_orient then places the eye from the
 * angles, and view_project uses both to fill a pixel or refuse the point. The tests keep that
 * order, and call view_orient again after changing a setting.
 */
#include "plotter/scene/view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render_fixture.h"

namespace plotter {
namespace {

using testing::WindowTest;

// For points expected to have a pixel. A refusal records a failure but does not stop the test, so
// the comparisons that follow still run.
ScreenPoint project(const PlotSettings& settings, const ViewGeometry& view, double x, double y, double z) {
  ScreenPoint screen;
  ViewVector ignored;
  EXPECT_TRUE(view_project(settings, view, x, y, z, screen, ignored));
  return screen;
}

TEST_F(WindowTest, DefaultViewAt800x600) {
  EXPECT_DOUBLE_EQ(view.halfRange, 2.0);
  EXPECT_DOUBLE_EQ(view.step, 0.1);
  EXPECT_EQ(view.halfGrid, 20);
  EXPECT_DOUBLE_EQ(view.zoom, 125.0);
  EXPECT_DOUBLE_EQ(view.focal, 2500.0);
  view_orient(settings, view);
  // The eye is 20 from the origin: z is 20 cos 50° = 12.856, and the remaining 20 sin 50° = 15.321
  // splits by 30° into x 13.268 and y 7.660.
  EXPECT_NEAR(view.eyeX, 13.268, 5e-4);
  EXPECT_NEAR(view.eyeY, 7.660, 5e-4);
  EXPECT_NEAR(view.eyeZ, 12.856, 5e-4);

  struct Case { double x, y, z; int sx, sy; };
  // Fractions are dropped, not rounded: (0,2,0) lies 19.234 in front of the eye and 0.643 below
  // the centre, so y is 300 + 2500 * 0.643 / 19.234 = 383.55, giving 383.
  for (const Case& c : {Case{0, 0, 0, 400, 300}, Case{2, 0, 0, 266, 449}, Case{0, 2, 0, 625, 383},
                        Case{0, 0, 1, 400, 201}}) {
    ScreenPoint s = project(settings, view, c.x, c.y, c.z);
    EXPECT_EQ(s.x, c.sx) << c.x << "," << c.y << "," << c.z;
    EXPECT_EQ(s.y, c.sy) << c.x << "," << c.y << "," << c.z;
  }
}

TEST_F(WindowTest, ScreenCentreOffsetsMoveEveryPoint) {
  view_orient(settings, view);
  ScreenPoint before = project(settings, view, 2, 0, 0);
  settings.xCenter = 10;
  settings.yCenter = 10;
  view_orient(settings, view);
  ScreenPoint after = project(settings, view, 2, 0, 0);
  EXPECT_EQ(after.x, before.x - 10);  // left
  EXPECT_EQ(after.y, before.y + 10);  // down
}

TEST(ViewFitScreen, MetricsOfTheFourModes) {
  struct Case { std::int16_t vMode; int width, height, cellW, cellH, columns, rows, band; };
  for (const Case& c : {Case{1, 640, 480, 6, 13, 106, 36, 41}, Case{2, 800, 600, 8, 16, 100, 37, 50},
                        Case{3, 1024, 768, 10, 20, 102, 38, 62},
                        Case{4, 1280, 1024, 13, 27, 98, 37, 83}}) {
    testing::PlotState state;
    const ViewGeometry& view = state.view;
    testing::open_window(state, c.vMode);
    EXPECT_EQ(view.screenWidth, c.width);
    EXPECT_EQ(view.screenHeight, c.height);
    EXPECT_EQ(view.cellWidth, c.cellW);
    EXPECT_EQ(view.cellHeight, c.cellH);
    // Columns and rows count whole cells: 640 / 6 gives 106 and 480 / 13 gives 36. In all four
    // rows the band is three cell heights plus 2, as in 3 * 13 + 2 = 41.
    EXPECT_EQ(view.textColumns, c.columns);
    EXPECT_EQ(view.textRows, c.rows);
    EXPECT_EQ(view.bandHeight, c.band);
    EXPECT_DOUBLE_EQ(view.zoom, 100.0 * c.width / 640);
  }
  gfx_init_mode(GFX_MODE_TEXT);
}

TEST_F(WindowTest, PointsWithoutAScreenPositionAreRefused) {
  view_orient(settings, view);
  ScreenPoint s;
  ViewVector r;
  double nan = std::numeric_limits<double>::quiet_NaN();
  double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(view_project(settings, view, 0, 0, nan, s, r));
  EXPECT_FALSE(view_project(settings, view, 0, 0, inf, s, r));
  EXPECT_FALSE(view_project(settings, view, 0, 0, -inf, s, r));
  EXPECT_FALSE(view_project(settings, view, 0, 0, 40, s, r));  // behind the eye
  EXPECT_FALSE(view_project(settings, view, 0, 0, 19.99 / std::cos(50 * VIEW_PI / 180), s, r));  // beyond 16 bits
  // Being off the screen is no reason for refusal: this point lands near y = -1111, which still
  // fits 16 bits.
  EXPECT_TRUE(view_project(settings, view, 0, 0, 10, s, r));

  settings.eyeRoll = 0;  // the eye straight above the origin: X' is z
  view_orient(settings, view);
  EXPECT_FALSE(view_project(settings, view, 0, 0, 20, s, r));  // in the eye's plane
  // One unit from the eye on its axis, so the point falls on the screen centre.
  EXPECT_TRUE(view_project(settings, view, 0, 0, 19, s, r));
  EXPECT_EQ(s.x, 400);
  EXPECT_EQ(s.y, 300);
}

}  // namespace
}  // namespace plotter
