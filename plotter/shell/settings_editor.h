#pragma once
// The settings review before every plot: each view setting offered for editing and
// corrected when out of range, the palette on request, and the screen resolution.
#include <string>
#include <vector>

#include "plotter/scene/view_geometry.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/setting_ranges.h"

namespace plotter {

// A value the review replaced, and why: "is not a multiple of 4".
struct SettingCorrection {
  const char* option;
  double given;
  double drawn;
  std::string reason;
};

// Edits settings in place and derives the view's range quantities (view_derive).
void settings_editor(PlotSettings& settings, ViewGeometry& view);

// The view settings as the editor leaves them when Enter is pressed at every question
// (the value as offered, then corrected), view_derive included; the palette and the
// resolution are left as they are. Nothing is printed: the corrections made are returned,
// in the order of the questions.
std::vector<SettingCorrection> settings_accept_offered(PlotSettings& settings, ViewGeometry& view);

}  // namespace plotter
