/*
 * Turns a mesh into the bytes of a file, in memory. The STL side appends fixed-size binary records
 * through small helpers, vector over float over 32-bit word, and repeats the corners in each
 * triangle; the OBJ side lists the points in order and lets triangles refer to them by number.
 * Both expect every STL corner index to lie within the mesh's points.
 */
#include "plotter/export/mesh_files.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/number_text.h"

namespace plotter {
namespace {

// A header that starts with "solid" would pass for a text STL in some readers.
constexpr char STL_HEADER[80] = "binary STL of a surface z = f(x,y), drawn by surflux";

// Low byte first whatever the machine's own order, as STL wants: 0x0102 becomes 02 01 00 00.
void put_u32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_float(std::vector<std::uint8_t>& bytes, double value) {
  put_u32(bytes, std::bit_cast<std::uint32_t>(static_cast<float>(value)));
}

void put_vector(std::vector<std::uint8_t>& bytes, const MeshPoint& p) {
  put_float(bytes, p.x);
  put_float(bytes, p.y);
  put_float(bytes, p.z);
}

// The unit normal of a counter-clockwise triangle, computed in doubles.
MeshPoint unit_normal(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c) {
  const MeshPoint u{b.x - a.x, b.y - a.y, b.z - a.z};
  const MeshPoint v{c.x - a.x, c.y - a.y, c.z - a.z};
  // Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1); swapping two corners turns the normal round.
  const MeshPoint n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // A triangle without area keeps the zero vector, where dividing would give NaN.
  if (length == 0) return n;
  return {n.x / length, n.y / length, n.z / length};
}

// As --eval prints values, so a height reads back as the value the function gave.
void put_number(std::string& text, double value) {
  char buffer[engine::SHORTEST_TEXT_ROOM];
  text.append(buffer, engine::write_shortest_text(buffer, value));
}

}  // namespace

std::vector<std::uint8_t> stl_bytes(const Mesh& mesh) {
  // Twelve floats of 4 bytes and 2 attribute bytes.
  constexpr std::size_t TRIANGLE_BYTES = 50;
  // All 80 bytes go in, the zeros after the text included, because the triangle count must start
  // at byte 80.
  std::vector<std::uint8_t> bytes(STL_HEADER, STL_HEADER + sizeof STL_HEADER);
  bytes.reserve(bytes.size() + 4 + mesh.triangles.size() * TRIANGLE_BYTES);
  put_u32(bytes, static_cast<std::uint32_t>(mesh.triangles.size()));
  for (const auto& [a, b, c] : mesh.triangles) {
    const MeshPoint& pa = mesh.points[a];
    const MeshPoint& pb = mesh.points[b];
    const MeshPoint& pc = mesh.points[c];
    put_vector(bytes, unit_normal(pa, pb, pc));
    put_vector(bytes, pa);
    put_vector(bytes, pb);
    put_vector(bytes, pc);
    bytes.push_back(0);  // no attributes
    bytes.push_back(0);
  }
  return bytes;
}

std::string obj_text(const Mesh& mesh) {
  std::string text = "# surface z = f(x,y), drawn by surflux\n";
  for (const MeshPoint& p : mesh.points) {
    text += "v ";
    put_number(text, p.x);
    text += ' ';
    put_number(text, p.y);
    text += ' ';
    put_number(text, p.z);
    text += '\n';
  }
  for (const auto& [a, b, c] : mesh.triangles)  // OBJ counts points from 1
    text += "f " + std::to_string(a + 1) + ' ' + std::to_string(b + 1) + ' ' + std::to_string(c + 1) + '\n';
  return text;
}

}  // namespace plotter
