#include "plotter/export/surface_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/compiled_tree.h"
#include "engine/number_text.h"
#include "plotter/scene/view_geometry.h"

namespace plotter {
namespace {

// NaN fails the comparison too.
bool holds_height(double z) { return std::abs(z) <= MESH_HEIGHT_LIMIT; }

// The corners of a tile counter-clockwise seen from above, from its lowest x and y, and the
// tile across each side that starts there.
struct TileSide {
  int column, row;           // the corner's offset from the tile's first corner
  int across_column, across_row;
};
constexpr TileSide TILE_SIDES[4] = {{0, 0, 0, -1}, {1, 0, 1, 0}, {1, 1, 0, 1}, {0, 1, -1, 0}};

constexpr std::uint32_t NO_POINT = std::numeric_limits<std::uint32_t>::max();

// Makes a mesh from grid tiles, each grid point becoming a mesh point on its first use.
class MeshBuilder {
 public:
  explicit MeshBuilder(const SurfaceGrid& grid)
      : grid_(grid), index_(grid.points.size(), NO_POINT) {
    mesh_.halfRange = grid.halfRange;
  }

  int tiles_per_row() const { return grid_.side - 1; }

  // Outside the grid no tile is defined.
  bool tile_defined(int column, int row) const {
    if (column < 0 || row < 0 || column >= tiles_per_row() || row >= tiles_per_row()) return false;
    for (const TileSide& corner : TILE_SIDES)
      if (!grid_.defined[grid_index(column + corner.column, row + corner.row)]) return false;
    return true;
  }

  std::uint32_t corner(int column, int row, const TileSide& side) {
    const std::size_t at = grid_index(column + side.column, row + side.row);
    if (index_[at] == NO_POINT) {
      index_[at] = static_cast<std::uint32_t>(mesh_.points.size());
      mesh_.points.push_back(grid_.points[at]);
    }
    return index_[at];
  }

  // Split along the diagonal the painter uses, from the first corner to the third.
  void add_tile(int column, int row) {
    std::uint32_t q[4];
    for (int k = 0; k < 4; ++k) q[k] = corner(column, row, TILE_SIDES[k]);
    mesh_.triangles.push_back({q[0], q[1], q[2]});
    mesh_.triangles.push_back({q[0], q[2], q[3]});
  }

  template <class Visit>
  void for_each_tile(Visit visit) const {
    for (int row = 0; row < tiles_per_row(); ++row)
      for (int column = 0; column < tiles_per_row(); ++column)
        if (tile_defined(column, row)) visit(column, row);
  }

  Mesh& mesh() { return mesh_; }

 private:
  std::size_t grid_index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(grid_.side) + static_cast<std::size_t>(column);
  }

  const SurfaceGrid& grid_;
  std::vector<std::uint32_t> index_;
  Mesh mesh_;
};

void add_surface(MeshBuilder& builder) {
  builder.for_each_tile([&](int column, int row) { builder.add_tile(column, row); });
}

// Two defined tiles diagonally across a grid point with neither of the other two.
bool meets_at_a_corner_only(const MeshBuilder& builder) {
  for (int row = 0; row <= builder.tiles_per_row(); ++row)
    for (int column = 0; column <= builder.tiles_per_row(); ++column) {
      const bool below_left = builder.tile_defined(column - 1, row - 1);
      const bool below_right = builder.tile_defined(column, row - 1);
      const bool above_left = builder.tile_defined(column - 1, row);
      const bool above_right = builder.tile_defined(column, row);
      if (below_left == above_right && below_right == above_left && below_left != below_right) return true;
    }
  return false;
}

// The base is the surface's triangulation again, flat and facing down.
void add_base(Mesh& mesh, double base) {
  const auto top_points = static_cast<std::uint32_t>(mesh.points.size());
  for (std::uint32_t p = 0; p < top_points; ++p) mesh.points.push_back({mesh.points[p].x, mesh.points[p].y, base});
  const std::size_t top_triangles = mesh.triangles.size();
  for (std::size_t t = 0; t < top_triangles; ++t) {
    const auto [a, b, c] = mesh.triangles[t];
    mesh.triangles.push_back({a + top_points, c + top_points, b + top_points});
  }
}

// A wall below every tile side with no tile across it, from the surface's edge u -> v down
// to the base's, turning the other way round the edges it shares with them.
void add_walls(MeshBuilder& builder, std::uint32_t top_points) {
  builder.for_each_tile([&](int column, int row) {
    for (int k = 0; k < 4; ++k) {
      const TileSide& side = TILE_SIDES[k];
      if (builder.tile_defined(column + side.across_column, row + side.across_row)) continue;
      const std::uint32_t u = builder.corner(column, row, side);
      const std::uint32_t v = builder.corner(column, row, TILE_SIDES[(k + 1) % 4]);
      builder.mesh().triangles.push_back({v, u, u + top_points});
      builder.mesh().triangles.push_back({v, u + top_points, v + top_points});
    }
  });
}

struct Heights {
  double lowest, highest;
};

Heights heights(const Mesh& mesh) {
  const auto [lowest, highest] = std::minmax_element(
      mesh.points.begin(), mesh.points.end(), [](const MeshPoint& a, const MeshPoint& b) { return a.z < b.z; });
  return {lowest->z, highest->z};
}

std::string number_text(double value) {
  char buffer[engine::SHORTEST_TEXT_ROOM];
  return {buffer, engine::write_shortest_text(buffer, value)};
}

// "invalid value '1e-08' for '--solid'; this surface takes 4e-06 to 1e+15"
std::string refused_depth(double depth, const DepthRange& range) {
  return "invalid value '" + number_text(depth) + "' for '--solid'; this surface takes " + number_text(range.least) +
         " to " + number_text(range.most);
}

}  // namespace

SurfaceGrid sample_surface_grid(const ViewGeometry& view, const engine::ParseNode* function) {
  const std::unique_ptr<engine::CompiledTree> compiled = engine::compile_tree(function);
  SurfaceGrid grid;
  grid.side = 2 * view.halfGrid + 1;
  grid.halfRange = view.halfRange;
  for (int i = -view.halfGrid; i <= view.halfGrid; ++i)
    for (int j = -view.halfGrid; j <= view.halfGrid; ++j) {
      MeshPoint point{grid_coordinate(view, j), grid_coordinate(view, i), 0.0};
      const bool valued = compiled->evaluate(point.x, point.y, point.z) == 1;
      grid.defined.push_back(valued && holds_height(point.z));
      grid.points.push_back(point);
    }
  return grid;
}

Mesh surface_mesh(const SurfaceGrid& grid) {
  MeshBuilder builder(grid);
  add_surface(builder);
  return std::move(builder.mesh());
}

double default_solid_depth(const Mesh& surface) {
  const Heights range = heights(surface);
  return std::max({(range.highest - range.lowest) / 10, surface.halfRange / 50, std::abs(range.lowest) * 1e-6});
}

DepthRange solid_depths(const Mesh& surface) {
  return {std::max(std::abs(heights(surface).lowest), surface.halfRange) * 1e-6, MESH_HEIGHT_LIMIT};
}

SolidMade solid_mesh(const SurfaceGrid& grid, double depth, Mesh& mesh, std::string& reason) {
  MeshBuilder builder(grid);
  add_surface(builder);
  if (builder.mesh().triangles.empty()) {
    reason = NO_DEFINED_TILE;
    return SolidMade::NoSolid;
  }
  if (meets_at_a_corner_only(builder)) {
    reason = "two tiles with values meet only at a corner, where a solid would touch itself";
    return SolidMade::NoSolid;
  }
  const Mesh& surface = builder.mesh();
  const DepthRange depths = solid_depths(surface);
  if (depth > 0 && !(depth >= depths.least && depth <= depths.most)) {
    reason = refused_depth(depth, depths);
    return SolidMade::DepthRefused;
  }
  const auto top_points = static_cast<std::uint32_t>(surface.points.size());
  add_base(builder.mesh(), heights(surface).lowest - (depth > 0 ? depth : default_solid_depth(surface)));
  add_walls(builder, top_points);
  mesh = std::move(builder.mesh());
  return SolidMade::Made;
}

}  // namespace plotter
