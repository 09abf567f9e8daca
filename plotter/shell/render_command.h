#pragma once
// surflux --render: a function as a file, with no terminal and no display: the first
// picture the 3D window shows, the surface as a mesh, or a turntable of pictures.
// Settings.DAT is read, never written.
#include <string>
#include <vector>

#include "cmdline/options.h"
#include "plotter/export/output_formats.h"

namespace plotter {

struct RenderJob {
  std::string expression;
  std::string output;                    // a file, or "-" for standard output
  const OutputFormat* format = nullptr;  // as --format or the extension says
};

struct RenderRequest {
  std::vector<RenderJob> jobs;
  SurfaceFileOptions files;
  std::vector<cmdline::Given> setting_options;  // applied in order over Settings.DAT
};

// On the plotter variant, as main chooses it. 0 when every file was written; 1 with the
// reason on standard error for a refused function, a settings file whose resolution is out
// of range, a surface that cannot be closed for --solid, or a file that cannot be written
// (no file is left for the job that failed).
// Each value the settings review corrects is named on standard error, with what it became.
int run_render(const RenderRequest& request);

}  // namespace plotter
