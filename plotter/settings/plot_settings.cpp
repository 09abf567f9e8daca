#include "plotter/settings/plot_settings.h"

namespace plotter {

PlotSettings settings;
std::uint8_t saveOnExit = 0;

}  // namespace plotter
