#pragma once
// The plot settings of one run, kept in Settings.DAT between runs: a record the run owns and
// lends to what reads or changes it.
#include <cstdint>

namespace plotter {

struct PlotSettings {
  double length = 0.0;              // side of the X-Y plot square
  std::int16_t grid = 0;            // grid steps along each axis
  double eyePitch = 0.0;            // eye distance
  std::int16_t eyeYaw = 0;          // degrees; file key VPRoll
  std::int16_t eyeRoll = 0;         // degrees; file key VPYaw
  std::int16_t xCenter = 0;
  std::int16_t yCenter = 0;
  std::int16_t vMode = 0;           // the resolution, 1 to 4 (plotter/scene/resolutions.h)
  std::uint8_t hide = 0;
  std::uint8_t shadow = 0;
  std::int16_t style = 0;           // the plot style, 0 to 7 (plot_styles.h)
  std::uint8_t onScreenInfos = 0;
  std::uint8_t onScreenFunction = 0;
  std::int16_t osfX = 0;
  std::int16_t osfY = 0;
  std::uint8_t onScreenSettings = 0;
  double multiplier = 0.0;
  std::int16_t colorBack = 0;
  std::int16_t colorReticle = 0;
  std::int16_t colorUnder = 0;
  std::int16_t colorTiles = 0;
  std::int16_t colorAxis = 0;
};

// A record that holds the default of every field.
PlotSettings default_settings();

}  // namespace plotter
