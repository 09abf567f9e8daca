#pragma once
// surflux --render: the first picture the 3D window shows for a function, written to a
// file, with no terminal and no display. Settings.DAT is read, never written.
#include <string>
#include <vector>

#include "cmdline/options.h"

namespace plotter {

struct PictureFormat;  // plotter/renderer/picture_file.h

struct RenderJob {
  std::string expression;
  std::string output;                     // a file, or "-" for standard output
  const PictureFormat* format = nullptr;  // as --format or the extension says
};

struct RenderRequest {
  std::vector<RenderJob> jobs;
  std::vector<cmdline::Given> setting_options;  // applied in order over Settings.DAT
};

// On the plotter variant, as main chooses it. 0 when every picture was written; 1 with the
// reason on standard error for a refused function, a settings file whose resolution is out
// of range, or a file that cannot be written (no file is left for the job that failed).
// Each value the settings review corrects is named on standard error, with what it became.
int run_render(const RenderRequest& request);

}  // namespace plotter
