#pragma once
// The settings a command line can give for a picture: one row per option, read into the
// settings record. A plot style other than wireframe also turns Hide Backs on.
#include <span>

#include "cmdline/options.h"
#include "plotter/settings/plot_settings.h"

namespace plotter {

std::span<const cmdline::OptionRow<PlotSettings>> setting_option_rows();

}  // namespace plotter
