/*
 * Builds the settings record that stands in wherever no stored value applies, taking the ranged
 * settings from the range table and fixing the rest here.
 */
#include "plotter/settings/plot_settings.h"

#include "plotter/settings/setting_ranges.h"

namespace plotter {

PlotSettings default_settings() {
  PlotSettings s;
  s.length = SIZE_RANGE.initial;
  // The range table holds doubles, so the integer settings are narrowed to 16 bits.
  s.grid = static_cast<std::int16_t>(GRID_RANGE.initial);
  s.eyePitch = 20.0;
  s.eyeYaw = static_cast<std::int16_t>(YAW_RANGE.initial);
  s.eyeRoll = static_cast<std::int16_t>(ROLL_RANGE.initial);
  s.xCenter = 0;
  s.yCenter = 0;
  s.vMode = 2;
  s.hide = 0;
  s.shadow = 0;
  s.style = 0;
  s.onScreenInfos = 1;
  s.onScreenFunction = 1;
  s.osfX = 1;
  s.osfY = 4;
  s.onScreenSettings = 1;
  s.multiplier = 1.0;
  s.colorBack = 16;
  s.colorReticle = 7;
  s.colorUnder = 8;
  s.colorTiles = 1;
  s.colorAxis = 4;
  return s;
}

}  // namespace plotter
