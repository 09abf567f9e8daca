#pragma once
// The settings a command line can give for a picture, by the names of its options.
#include <span>
#include <string>

#include "cmdline/options.h"
#include "plotter/settings/plot_settings.h"

namespace plotter {

// The options' names, value names and help, for the usage.
std::span<const cmdline::OptionSpec> setting_option_specs();

bool is_setting_option(const std::string& name);

// Takes one option's value into into; false with error set when the value does not fit.
// A plot style other than wireframe also turns Hide Backs on.
bool apply_setting_option(const cmdline::Option& option, PlotSettings& into, std::string& error);

}  // namespace plotter
