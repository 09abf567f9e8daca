#pragma once
// surflux --render: the first picture the 3D window shows for a function, written to a
// file, with no terminal and no display. Settings.DAT is read, never written.
#include <cstdint>
#include <string>
#include <vector>

#include "cmdline/options.h"

namespace plotter {

struct RenderJob {
  std::string expression;
  std::string output;  // ".png": an indexed PNG; any other name: the screenshot bitmap
};

// How the files that are no single picture are made.
struct SurfaceFileOptions {
  bool solid = false;        // a mesh closed into a solid
  double solidDepth = 0.0;   // the base below the lowest point; 0: the mesh's default
  std::int16_t yawStep = 5;  // degrees between turntable frames
  std::int32_t frameDelay = 80;  // milliseconds each turntable frame shows
};

struct RenderRequest {
  std::vector<RenderJob> jobs;
  SurfaceFileOptions files;
  std::vector<cmdline::Given> setting_options;  // applied in order over Settings.DAT
};

// On the plotter variant, as main chooses it. 0 when every picture was written; 1 with the reason on standard error for a refused
// function, a settings file whose resolution is out of range, or a file that cannot be
// written (no file is left for the job that failed).
int run_render(const RenderRequest& request);

}  // namespace plotter
