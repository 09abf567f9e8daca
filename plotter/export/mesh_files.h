#pragma once
// Meshes as files: binary STL (a normal and three float corners per triangle) for printers,
// Wavefront OBJ (each point once, in text that reads back to the same double) for CAD.
#include <cstdint>
#include <string>
#include <vector>

#include "plotter/export/surface_mesh.h"

namespace plotter {

std::vector<std::uint8_t> stl_bytes(const Mesh& mesh);
std::string obj_text(const Mesh& mesh);

}  // namespace plotter
