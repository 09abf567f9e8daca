/*
 * Chooses an output format by name or by file extension and makes the file's bytes in memory. One
 * table ties each format to its maker, so lookup, the list of names and production all follow its
 * rows. A caller first gets a format pointer, null when nothing matches, and then passes it to
 * output_bytes. Makers share one contract: true with the bytes filled in, or false with a reason
 * in fault. Pictures are drawn and encoded, while both mesh formats sample the surface through one
 * helper.
 */
#include "plotter/export/output_formats.h"

#include <iterator>
#include <string_view>
#include <vector>

#include "platform/base/word_list.h"

#include "plotter/export/mesh_files.h"
#include "plotter/export/picture_file.h"
#include "plotter/export/surface_mesh.h"
#include "plotter/export/turntable.h"
#include "plotter/scene/surface_picture.h"

namespace plotter {
namespace {

// The encoder is handed no picture, only the encoding, so the drawing has to come first.
bool picture(PageEncoding encoding, const SurfaceOutput& surface, FileBytes& file, OutputFault& fault) {
  SceneBuffers buffers;
  draw_first_picture({*surface.settings, *surface.view, buffers}, surface.function, *surface.box);
  if (page_file_bytes(encoding, file)) return true;
  fault.reason = "the picture could not be encoded";
  return false;
}

bool png(const SurfaceOutput& surface, FileBytes& file, OutputFault& fault) {
  return picture(PageEncoding::Png, surface, file, fault);
}

bool bmp(const SurfaceOutput& surface, FileBytes& file, OutputFault& fault) {
  return picture(PageEncoding::Bmp, surface, file, fault);
}

// A mesh with no triangle is no file a script could use; a depth the surface's floats
// cannot hold apart from it is refused like any value out of range.
bool mesh_of(const SurfaceOutput& surface, Mesh& mesh, OutputFault& fault) {
  const SurfaceGrid grid = sample_surface_grid(*surface.view, surface.function);
  if (!surface.options.solid) {
    mesh = surface_mesh(grid);
    if (!mesh.triangles.empty()) return true;
    fault.reason = std::string("no mesh: ") + NO_DEFINED_TILE;
    return false;
  }
  // solid_mesh puts its own explanation into fault.reason, which the lines below keep or extend.
  const SolidMade made = solid_mesh(grid, surface.options.solidDepth, mesh, fault.reason);
  if (made == SolidMade::Made) return true;
  // Set before the reason is composed, since it decides the prefix: a refused depth keeps its
  // message bare and is marked as the option's fault, while another failure is reported as having
  // no solid.
  fault.refused_option = made == SolidMade::DepthRefused;
  fault.reason = (fault.refused_option ? "" : "no solid for --solid: ") + fault.reason;
  return false;
}

bool stl(const SurfaceOutput& surface, FileBytes& file, OutputFault& fault) {
  Mesh mesh;
  if (!mesh_of(surface, mesh, fault)) return false;
  file.bytes = stl_bytes(mesh);
  return true;
}

bool obj(const SurfaceOutput& surface, FileBytes& file, OutputFault& fault) {
  Mesh mesh;
  if (!mesh_of(surface, mesh, fault)) return false;
  // The text is built whole before it is copied, so file.bytes is replaced and not appended to.
  const std::string text = obj_text(mesh);
  file.bytes.assign(text.begin(), text.end());
  return true;
}

// GIF delays are hundredths of a second.
bool gif(const SurfaceOutput& surface, FileBytes& file, OutputFault& fault) {
  const SurfaceFileOptions& options = surface.options;
  const std::vector<std::int16_t> yaws = turntable_yaws(surface.lowestYaw, surface.highestYaw, options.yawStep);
  // Adding 5 rounds to the nearest hundredth: a delay of 125 gives 13, and 124 gives 12.
  if (turntable_gif(*surface.settings, *surface.view, surface.function, *surface.box, yaws, (options.frameDelay + 5) / 10, file.bytes)) return true;
  fault.reason = "the frames could not be encoded";
  return false;
}

// Only the text is folded, and only A to Z, so suffix must be in small letters: "PLOT.PNG" ends
// with ".png". A text shorter than the suffix is turned away first, which keeps the index from
// wrapping.
bool ends_with_folded(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char c = text[text.size() - suffix.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != suffix[i]) return false;
  }
  return true;
}

}  // namespace

struct OutputFormat {
  const char* name;       // the value of --format
  const char* extension;  // in small letters; a file name's is matched in either case
  bool (*make)(const SurfaceOutput& surface, FileBytes& file, OutputFault& fault);
};

namespace {

// The first row is what standard output gets unless --format says otherwise.
constexpr OutputFormat OUTPUT_FORMATS[] = {
    {"png", ".png", png}, {"bmp", ".bmp", bmp}, {"stl", ".stl", stl}, {"obj", ".obj", obj}, {"gif", ".gif", gif},
};

}  // namespace

// The match is exact, unlike that of extensions: "PNG" finds nothing. The pointer leads into the
// static table, so it stays valid and is not to be freed.
const OutputFormat* output_format_named(const std::string& name) {
  for (const OutputFormat& format : OUTPUT_FORMATS)
    if (name == format.name) return &format;
  return nullptr;
}

// Standard output has no extension to go by, so it is recognised before the suffixes are tried.
const OutputFormat* output_format_of(const std::string& path) {
  if (path == STANDARD_OUTPUT) return &OUTPUT_FORMATS[0];
  for (const OutputFormat& format : OUTPUT_FORMATS)
    if (ends_with_folded(path, format.extension)) return &format;
  return nullptr;
}

// Names come in table order, each with lead in front: a lead of "." gives ".png", ".bmp" and so
// on.
std::string output_format_names(const char* last_join, const char* lead) {
  std::vector<std::string> names;
  for (const OutputFormat& format : OUTPUT_FORMATS) names.push_back(lead + std::string(format.name));
  return platform::word_list(names, last_join);
}

bool output_bytes(const OutputFormat& format, const SurfaceOutput& surface, FileBytes& file, OutputFault& fault) {
  return format.make(surface, file, fault);
}

}  // namespace plotter
