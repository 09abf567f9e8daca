#include "plotter/export/surface_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/evaluator.h"
#include "engine/engine_error.h"
#include "tests/plotter_scene/render_fixture.h"

namespace plotter {
namespace {

using testing::plot_function;

// The grid of the default settings at 40 steps: 41 x 41 points from -2 to 2.
ViewGeometry view_of_grid_40() {
  PlotSettings settings = default_settings();
  settings.grid = 40;
  ViewGeometry view;
  view_derive(settings, view);
  return view;
}

SurfaceGrid grid_of(const char* function) {
  return sample_surface_grid(view_of_grid_40(), plot_function(function).get());
}

// The tree walk's value at a point, the reference every evaluation form agrees with.
bool reference_value(const char* function, double x, double y, double& z) {
  const auto tree = plot_function(function);
  return engine::evaluate_tree(tree.get(), x, y, z) == 1;
}

// Twice the area of the triangle's shadow on the x-y plane, positive when it turns
// counter-clockwise seen from above.
double turn_from_above(const Mesh& mesh, const std::array<std::uint32_t, 3>& t) {
  const MeshPoint &a = mesh.points[t[0]], &b = mesh.points[t[1]], &c = mesh.points[t[2]];
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Every side of a closed, consistently turned mesh is walked once each way.
void expect_watertight(const Mesh& mesh) {
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> sides;
  for (const auto& t : mesh.triangles)
    for (int k = 0; k < 3; ++k) ++sides[{t[k], t[(k + 1) % 3]}];
  for (const auto& [side, count] : sides) {
    ASSERT_EQ(count, 1) << side.first << "->" << side.second;
    ASSERT_TRUE(sides.contains({side.second, side.first})) << side.first << "->" << side.second;
  }
  std::set<std::tuple<double, double, double>> places;
  for (const MeshPoint& p : mesh.points) EXPECT_TRUE(places.insert({p.x, p.y, p.z}).second) << "a point twice";
}

double volume(const Mesh& mesh) {
  double six_times = 0;
  for (const auto& t : mesh.triangles) {
    const MeshPoint &a = mesh.points[t[0]], &b = mesh.points[t[1]], &c = mesh.points[t[2]];
    six_times += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
  }
  return six_times / 6;
}

TEST(SurfaceMesh, EveryTileTwoTrianglesFacingUpWithPointsOnTheFunction) {
  const char* function = "sin(x)*cos(y)+x^2/3";
  const Mesh mesh = surface_mesh(grid_of(function));
  EXPECT_EQ(mesh.triangles.size(), 2u * 40 * 40);
  EXPECT_EQ(mesh.points.size(), 41u * 41);
  for (const auto& t : mesh.triangles) ASSERT_GT(turn_from_above(mesh, t), 0);
  for (const MeshPoint& p : mesh.points) {
    ASSERT_LE(std::abs(p.x), 2.0);
    ASSERT_LE(std::abs(p.y), 2.0);
    double z = 0;
    ASSERT_TRUE(reference_value(function, p.x, p.y, z));
    ASSERT_EQ(p.z, z) << p.x << ", " << p.y;
  }
}

TEST(SurfaceMesh, SplitAlongThePaintersDiagonal) {
  // The first tile, from (-2, -2): its diagonal joins that corner to (-1.9, -1.9).
  const Mesh mesh = surface_mesh(grid_of("x+y"));
  for (int k = 0; k < 2; ++k) {
    const MeshPoint& first = mesh.points[mesh.triangles[k][0]];
    const MeshPoint& third = mesh.points[mesh.triangles[k][k == 0 ? 2 : 1]];
    EXPECT_EQ(first.x, -2.0);
    EXPECT_EQ(first.y, -2.0);
    EXPECT_DOUBLE_EQ(third.x, -1.9);
    EXPECT_DOUBLE_EQ(third.y, -1.9);
  }
}

// Tiles with a corner without a value, or with a height beyond what a mesh holds, stay out.
struct HoleCase {
  const char* function;
  bool (*defined)(double x, double y);
};

const HoleCase HOLES[] = {
    {"sqrt(x^2+y^2-1)", [](double x, double y) { return x * x + y * y - 1 >= 0; }},
    {"10^(20*x)", [](double x, double) { return 20 * x <= 15; }},
};

TEST(SurfaceMesh, TilesWithoutValuesAreLeftOut) {
  for (const HoleCase& c : HOLES) {
    const SurfaceGrid grid = grid_of(c.function);
    const ViewGeometry view = view_of_grid_40();
    int whole_tiles = 0;
    for (int i = -20; i < 20; ++i)
      for (int j = -20; j < 20; ++j) {
        bool whole = true;
        for (int di = 0; di <= 1; ++di)
          for (int dj = 0; dj <= 1; ++dj) whole = whole && c.defined(grid_coordinate(view, j + dj), grid_coordinate(view, i + di));
        whole_tiles += whole;
      }
    const Mesh mesh = surface_mesh(grid);
    ASSERT_GT(whole_tiles, 0) << c.function;
    EXPECT_EQ(mesh.triangles.size(), 2u * whole_tiles) << c.function;
    for (const MeshPoint& p : mesh.points) ASSERT_TRUE(c.defined(p.x, p.y)) << c.function << " at " << p.x << ", " << p.y;
  }
}

TEST(SolidMesh, ClosedWithPositiveVolumeAroundHolesToo) {
  for (const char* function : {"sin(x^2+y^2)", "sqrt(x^2+y^2-1)", "sqrt(1-x^2-y^2)", "10^(20*x)"}) {
    SCOPED_TRACE(function);
    const SurfaceGrid grid = grid_of(function);
    const Mesh surface = surface_mesh(grid);
    Mesh solid;
    std::string reason;
    ASSERT_EQ(solid_mesh(grid, 0, solid, reason), SolidMade::Made) << reason;
    expect_watertight(solid);
    EXPECT_GT(volume(solid), 0);
    double lowest = INFINITY, base = INFINITY;
    for (const MeshPoint& p : surface.points) lowest = std::min(lowest, p.z);
    for (const MeshPoint& p : solid.points) base = std::min(base, p.z);
    EXPECT_EQ(base, lowest - default_solid_depth(surface));
  }
}

TEST(SolidMesh, DepthGivenAndDefault) {
  const SurfaceGrid grid = grid_of("x/4");  // heights -0.5 to 0.5
  const Mesh surface = surface_mesh(grid);
  EXPECT_DOUBLE_EQ(default_solid_depth(surface), 0.1);
  EXPECT_DOUBLE_EQ(default_solid_depth(surface_mesh(grid_of("0"))), 0.04);  // a hundredth of the width
  Mesh solid;
  std::string reason;
  ASSERT_EQ(solid_mesh(grid, 2, solid, reason), SolidMade::Made);
  EXPECT_EQ(solid.points.back().z, -2.5);
  // Each boundary side of the 40 x 40 tiles gives a wall of two triangles.
  EXPECT_EQ(solid.triangles.size(), 2 * surface.triangles.size() + 2u * 4 * 40);
}

TEST(SolidMesh, RefusedWithoutTilesOrWhereTilesMeetAtACornerOnly) {
  // sqrt(x*y) has values in two opposite quadrants, which touch at the origin.
  for (const char* function : {"sqrt(-1-x^2)", "sqrt(x*y)"}) {
    Mesh solid;
    std::string reason;
    EXPECT_EQ(solid_mesh(grid_of(function), 0, solid, reason), SolidMade::NoSolid) << function;
    EXPECT_FALSE(reason.empty());
  }
}

// The least depth still gives a base that the file's floats hold below the lowest point,
// far from it and near zero alike; a depth below it or beyond the heights a mesh holds is
// refused with the surface's range.
TEST(SolidMesh, DepthsTheFloatsCanHold) {
  struct Case {
    const char* function;
    double least;
  };
  const Case cases[] = {{"x/4", 2e-6}, {"x/4+1e9", 1e3}, {"-x^2-1e12", 1e6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    const SurfaceGrid grid = grid_of(c.function);
    const DepthRange depths = solid_depths(surface_mesh(grid));
    EXPECT_NEAR(depths.least, c.least, c.least * 1e-8);
    EXPECT_EQ(depths.most, MESH_HEIGHT_LIMIT);
    Mesh solid;
    std::string reason;
    ASSERT_EQ(solid_mesh(grid, depths.least, solid, reason), SolidMade::Made) << reason;
    float lowest_top = INFINITY;
    for (std::size_t p = 0; p < solid.points.size() / 2; ++p)
      lowest_top = std::min(lowest_top, static_cast<float>(solid.points[p].z));
    EXPECT_LT(static_cast<float>(solid.points.back().z), lowest_top);
    for (double refused : {depths.least / 2, 2 * MESH_HEIGHT_LIMIT}) {
      EXPECT_EQ(solid_mesh(grid, refused, solid, reason), SolidMade::DepthRefused) << refused;
      EXPECT_NE(reason.find("this surface takes "), std::string::npos) << reason;
    }
  }
}

}  // namespace
}  // namespace plotter
