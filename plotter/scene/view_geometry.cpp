/*
 * Turns the plot settings and the screen mode into the numbers of a perspective view, and maps
 * world points to pixels with them. The steps build on one another through the shared
 * ViewGeometry: view_derive sets the unscaled zoom, view_fit_screen scales it and takes the focal
 * length and half sizes from the screen, and view_orient needs those half sizes for the origin.
 * view_project only reads the result.
 */
#include "plotter/scene/view_geometry.h"

#include <cmath>

#include "gfx/gfx.h"
#include "plotter/settings/plot_settings.h"

namespace plotter {

namespace {

double radians(double degrees) { return degrees * VIEW_PI / 180.0; }

// Truncates toward zero into 16 bits; false when the value has no such representation.
// The truncation lies in [-32768, 32767] exactly when the value lies strictly between
// -32769 and 32768; a NaN or an infinity fails the comparison.
bool to_screen_coordinate(double value, std::int16_t& out) {
  if (!(value > -32769.0 && value < 32768.0)) return false;
  out = static_cast<std::int16_t>(static_cast<int>(value));
  return true;
}

}  // namespace

void view_derive(const PlotSettings& settings, ViewGeometry& view) {
  view.halfRange = settings.length / 2;
  view.zoom = 200 / view.halfRange;
  view.halfGrid = static_cast<std::int16_t>(settings.grid / 2);
  view.step = settings.length / settings.grid;
  view.minPitch = 20.0;
}

void view_fit_screen(ViewGeometry& view) {
  view.screenWidth = gfx_screen_width();
  view.screenHeight = gfx_screen_height();
  view.halfWidth = static_cast<std::int16_t>(view.screenWidth / 2);
  view.halfHeight = static_cast<std::int16_t>(view.screenHeight / 2);
  // With length 4, view_derive leaves a zoom of 100; a screen 1280 wide doubles it to 200, and the
  // focal length becomes 4000.
  view.zoom = view.zoom * view.screenWidth / 640;
  view.focal = view.zoom * view.minPitch;
  gfx_set_text_scale(static_cast<float>(view.screenWidth) / 800.0f,
                     static_cast<float>(view.screenHeight) / 600.0f);
  view.cellWidth = static_cast<std::uint8_t>(gfx_cell_width());
  view.cellHeight = static_cast<std::uint8_t>(gfx_cell_height());
  view.textColumns = gfx_text_columns();
  view.textRows = gfx_text_rows();
  view.bandHeight = static_cast<std::int16_t>(3 * view.cellHeight + 2);
}

void view_orient(const PlotSettings& settings, ViewGeometry& view) {
  double yaw = radians(settings.eyeYaw);
  double roll = radians(settings.eyeRoll);
  view.cosYaw = std::cos(yaw);
  view.sinYaw = std::sin(yaw);
  view.cosRoll = std::cos(roll);
  view.sinRoll = std::sin(roll);
  // The roll is measured from the Z axis: at 90 degrees the eye lies in the X-Y plane, near 0 it
  // stands above the plot.
  view.eyeX = settings.eyePitch * view.sinRoll * view.cosYaw;
  view.eyeY = settings.eyePitch * view.sinRoll * view.sinYaw;
  view.eyeZ = settings.eyePitch * view.cosRoll;
  view.originX = static_cast<std::int16_t>(view.halfWidth - settings.xCenter);
  view.originY = static_cast<std::int16_t>(view.halfHeight + settings.yCenter);
}

bool view_project(const PlotSettings& settings, const ViewGeometry& view, double x, double y, double z, ScreenPoint& screen, ViewVector& view_space) {
  double t = view.cosYaw * x + view.sinYaw * y;
  view_space.x = view.sinRoll * t + view.cosRoll * z;
  view_space.y = view.cosYaw * y - view.sinYaw * x;
  view_space.z = view.sinRoll * z - view.cosRoll * t;
  double distance = settings.eyePitch - view_space.x;
  if (!(distance > 0.0)) return false;  // also catches a NaN
  // Rows grow downward, so Z' is subtracted. When only the second conversion fails, screen.x has
  // already been overwritten.
  return to_screen_coordinate(view.originX + view.focal * view_space.y / distance, screen.x) &&
         to_screen_coordinate(view.originY - view.focal * view_space.z / distance, screen.y);
}

}  // namespace plotter
