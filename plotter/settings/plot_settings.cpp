/*
 * Holds the settings record that the renderer reads directly, and the values it starts from.
 */
#include "plotter/settings/plot_settings.h"

namespace plotter {

PlotSettings settings;
std::uint8_t saveOnExit = 0;

PlotSettings default_settings() {
  PlotSettings s;
  s.length = 4.0;
  s.grid = 40;
  s.eyePitch = 20.0;
  s.eyeYaw = 30;
  s.eyeRoll = 50;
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

// Replaces the record as a whole; saveOnExit lies outside it and keeps its value.
void settings_defaults() { settings = default_settings(); }

}  // namespace plotter
