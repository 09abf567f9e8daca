#pragma once
// The perspective view of the plot: quantities derived from the settings and the screen, and
// the projection of world points onto the screen.
#include <cstdint>

#include "plotter/settings/plot_settings.h"

namespace plotter {

struct ScreenPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// View space: X' from the origin toward the eye, Y' right on the screen, Z' up on the screen.
struct ViewVector {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

struct ViewGeometry {
  double halfRange = 0.0;
  double step = 0.0;
  std::int16_t halfGrid = 0;
  double minPitch = 0.0;
  double zoom = 0.0;
  double focal = 0.0;
  std::int16_t screenWidth = 0;
  std::int16_t screenHeight = 0;
  std::int16_t halfWidth = 0;
  std::int16_t halfHeight = 0;
  std::uint8_t cellWidth = 0;
  std::uint8_t cellHeight = 0;
  std::int16_t textColumns = 0;
  std::int16_t textRows = 0;
  std::int16_t bandHeight = 0;   // last pixel row of the information band
  std::int16_t originX = 0;      // screen point of the view axis
  std::int16_t originY = 0;
  double cosYaw = 0.0;
  double sinYaw = 0.0;
  double cosRoll = 0.0;
  double sinRoll = 0.0;
  double eyeX = 0.0;
  double eyeY = 0.0;
  double eyeZ = 0.0;
};

// The pi of every degree-to-radian conversion of the view.
constexpr double VIEW_PI = 3.141592654;

// The view belongs to the run that draws with it (one per run, or per picture drawn at once).
// Range quantities from settings.length and settings.grid.
void view_derive(const PlotSettings& settings, ViewGeometry& view);
// The x (or y) of grid column (or line) index, from -halfGrid to halfGrid: the one place a
// grid point gets its world position, for the picture and the mesh alike.
inline double grid_coordinate(const ViewGeometry& view, int index) { return index * view.step; }
// Screen quantities of the mode just entered; scales zoom, so once per view_derive.
void view_fit_screen(ViewGeometry& view);
// Angles, eye position and screen origin from the current settings; before every picture.
void view_orient(const PlotSettings& settings, ViewGeometry& view);
// Projects (x, y, z). False when the point has no screen position: a value that is not
// finite, a point at or behind the eye's plane, or a screen coordinate beyond 16 bits.
// The view vector is filled in either case.
bool view_project(const PlotSettings& settings, const ViewGeometry& view, double x, double y, double z,
                  ScreenPoint& screen, ViewVector& view_space);

}  // namespace plotter
