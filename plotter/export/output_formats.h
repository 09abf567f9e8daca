#pragma once
// The files surflux --render makes of a function, one row each of OUTPUT_FORMATS in
// output_formats.cpp: the first picture of the 3D window (PNG, BMP), the sampled surface as
// a mesh (STL, OBJ) and a turntable of pictures (GIF).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/parse_node.h"
#include "plotter/export/picture_file.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/settings/plot_settings.h"
#include "typeset/output_box.h"

namespace plotter {

// The file name that stands for standard output.
constexpr const char* STANDARD_OUTPUT = "-";

// How the files that are no single picture are made.
struct SurfaceFileOptions {
  bool solid = false;            // a mesh closed into a solid
  double solidDepth = 0.0;       // the base below the lowest point; 0: the mesh's default
  std::int16_t yawStep = 5;      // degrees between turntable frames
  std::int32_t frameDelay = 80;  // milliseconds each turntable frame shows
};

// What every format is made from: the settings and the view derived from them, the folded
// tree and the formula of the function, with the window's mode in place.
struct SurfaceOutput {
  const PlotSettings* settings = nullptr;
  ViewGeometry* view = nullptr;
  const engine::ParseNode* function = nullptr;
  const typeset::OutputBox* box = nullptr;
  SurfaceFileOptions options{};
  int lowestYaw = 0, highestYaw = 0;  // the turntable's swing: the yaw setting's range
};

struct OutputFormat;

// The format --format names ("png"), or the one a file name's extension gives (".png",
// ".PNG"); nullptr for none. Standard output takes the first row's.
const OutputFormat* output_format_named(const std::string& name);
const OutputFormat* output_format_of(const std::string& path);
// "png, bmp, stl, obj or gif" (with last_join " or "), each name after lead (".png, ..."),
// for the messages that name them.
std::string output_format_names(const char* last_join, const char* lead = "");

// Why a file was not made; refused_option when an option's value is what this function's
// file cannot take (a usage fault, as a value out of range).
struct OutputFault {
  std::string reason;
  bool refused_option = false;
};

// The file's bytes (a bitmap's rows left in the page on screen); false with the fault when
// the function has no such file.
bool output_bytes(const OutputFormat& format, const SurfaceOutput& surface, FileBytes& file, OutputFault& fault);

}  // namespace plotter
