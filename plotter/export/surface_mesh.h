#pragma once
// The sampled surface as a triangle mesh in the function's own coordinates (x, y, f(x,y)),
// for 3D printing and CAD: the tiles the picture paints, each split along the painter's
// diagonal, and optionally closed into a solid standing on a flat base.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/parse_node.h"
#include "plotter/scene/view_geometry.h"

namespace plotter {

struct MeshPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Triangles are counter-clockwise seen from outside: the surface's face +z.
struct Mesh {
  std::vector<MeshPoint> points;
  std::vector<std::array<std::uint32_t, 3>> triangles;
  double halfRange = 0.0;  // half the side of the X-Y square it was sampled over
};

// Beyond this a value is no height a mesh can hold (a float loses it, a printer has no
// room for it): the point counts as undefined.
constexpr double MESH_HEIGHT_LIMIT = 1e15;

// The function at every grid point of the current view (view_derive done), row by row from
// y = -halfRange, each row from x = -halfRange.
struct SurfaceGrid {
  int side = 0;  // points per row and rows: the grid steps plus one
  double halfRange = 0.0;
  std::vector<MeshPoint> points;
  std::vector<bool> defined;
};

// The function at every grid point, by its compiled form: the values the picture is drawn
// from.
SurfaceGrid sample_surface_grid(const ViewGeometry& view, const engine::ParseNode* function);

// The tiles whose four corners are defined, two triangles each; a point appears once, and
// only when a tile uses it.
Mesh surface_mesh(const SurfaceGrid& grid);

// Why a grid gives no mesh at all.
constexpr const char* NO_DEFINED_TILE = "no tile has a value at all four corners";

// The base's default distance below the lowest point: a tenth of the heights' range, at
// least a hundredth of the plot's width and a millionth of the lowest height (so that a
// float still tells the base from the surface).
double default_solid_depth(const Mesh& surface);
// The depths a solid of surface may take: from the least whose base a file's float still
// holds apart from the lowest point, with room to spare (a millionth of the lowest height
// or of the plot's width, whichever is more), to MESH_HEIGHT_LIMIT.
struct DepthRange {
  double least, most;
};
DepthRange solid_depths(const Mesh& surface);

// The surface closed into a watertight solid: walls down from every boundary edge (the
// outer one and those of the holes, which stay holes through the solid) to a flat base
// depth below the lowest point; depth 0 asks for default_solid_depth. Otherwise, with the
// reason: NoSolid when the grid cannot be closed (no tile is defined, or two defined tiles
// meet only at a corner, where the solid would touch itself along a line), DepthRefused
// when depth lies outside solid_depths.
enum class SolidMade : std::uint8_t { Made, NoSolid, DepthRefused };
SolidMade solid_mesh(const SurfaceGrid& grid, double depth, Mesh& mesh, std::string& reason);

}  // namespace plotter
