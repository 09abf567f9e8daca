// surflux --render to meshes (.stl, .obj) and turntables (.gif), read back as other
// programs read them.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <sstream>

#include "program_run.h"
#include "tests/tools/bmp_reading.h"
#include "tests/tools/gif_reading.h"

namespace batch_test {
namespace {

using test_tools::little16;
using test_tools::little32;

// 40 is the smallest grid the program takes, which keeps the meshes small and the many runs short.
const std::vector<std::string> SMALL = {"--grid", "40", "--resolution", "1"};

// Renders function into file with the small settings and more options; the file's bytes.
std::string rendered(const fs::path& folder, const std::string& function, const std::string& file,
                     std::vector<std::string> options = {}) {
  // The caller's options come last, so a bare --solid at the end finds no argument after it to
  // take as its depth.
  std::vector<std::string> arguments = {"--render", function, "--output", file};
  arguments.insert(arguments.end(), SMALL.begin(), SMALL.end());
  arguments.insert(arguments.end(), options.begin(), options.end());
  const Outcome outcome = run_program(folder, "surflux", arguments);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  return read_file(folder / file);
}

// The parts of an OBJ file that the tests compare.
struct ObjMesh {
  // Kept as text, so that a height can be compared to its last digit and a coordinate passed on
  // without being rounded again.
  std::vector<std::array<std::string, 3>> points;  // as written
  // Corner numbers as the file counts them; subtract 1 to index points.
  std::vector<std::array<std::size_t, 3>> faces;   // from 1
};

// Reads the "v" and "f" lines and passes over the rest. Faces must be plain corner numbers, since
// a form such as 1//1 would stop the extraction after its first number.
ObjMesh read_obj(const std::string& text) {
  ObjMesh mesh;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "v") {
      auto& p = mesh.points.emplace_back();
      words >> p[0] >> p[1] >> p[2];
    } else if (kind == "f") {
      auto& f = mesh.faces.emplace_back();
      words >> f[0] >> f[1] >> f[2];
    }
  }
  return mesh;
}

const char* const FUNCTION = "sin(x)*cos(y)+x^2/3";

// Each height is the text calcolith --eval prints at the point, to the last digit.
TEST(ObjFile, HeightsAreTheValuesOfEval) {
  const fs::path folder = test_folder("obj_eval");
  const ObjMesh mesh = read_obj(rendered(folder, FUNCTION, "m.obj"));
  // 40 tiles a side have 41 * 41 = 1681 corners, and two triangles for each tile make 3200 faces.
  // The function has a value everywhere, so no tile is missing.
  ASSERT_EQ(mesh.points.size(), 41u * 41);
  ASSERT_EQ(mesh.faces.size(), 2u * 40 * 40);
  // Each point costs a run of calcolith, so a sample is taken: 0, 97, 194 and on to 1649 are 18
  // points. 97 is no multiple of 41, so they fall in different columns.
  for (std::size_t at = 0; at < mesh.points.size(); at += 97) {
    const auto& [x, y, z] = mesh.points[at];
    const Outcome eval = run_program(folder, "calcolith", {"--eval", FUNCTION, "--x", x, "--y", y});
    ASSERT_EQ(eval.status, 0) << eval.err;
    // --eval ends its output with a line break, which the OBJ's word lacks.
    EXPECT_EQ(eval.out, z + "\n") << "at " << x << ", " << y;
  }
}

// Reads four little-endian bytes as the bits of a float, with no conversion of the number.
float stl_float(const std::string& stl, std::size_t at) { return std::bit_cast<float>(little32(stl, at)); }

// The STL's triangles are the OBJ's, corner for corner in floats, each with its unit normal.
TEST(StlFile, TheObjTrianglesWithNormals) {
  const fs::path folder = test_folder("stl_obj");
  // The second function has no value inside the unit circle, so its mesh has a hole and the number
  // of triangles must come from the files.
  for (const char* function : {FUNCTION, "sqrt(x^2+y^2-1)"}) {
    const std::string stl = rendered(folder, function, "m.stl");
    const ObjMesh obj = read_obj(rendered(folder, function, "m.obj"));
    ASSERT_EQ(little32(stl, 80), obj.faces.size());
    // After 84 bytes of header and count, a triangle takes 50: twelve floats for the normal and
    // three corners, 48 bytes, and a 2-byte field.
    ASSERT_EQ(stl.size(), 84 + 50 * obj.faces.size());
    // Many readers take a file that begins with "solid" for the text form of STL.
    EXPECT_NE(stl.compare(0, 5, "solid"), 0);  // no text STL header
    for (std::size_t t = 0; t < obj.faces.size(); ++t) {
      // The third triangle, t = 2, starts at 84 + 100 = 184.
      const std::size_t at = 84 + 50 * t;
      const float nx = stl_float(stl, at), ny = stl_float(stl, at + 4), nz = stl_float(stl, at + 8);
      ASSERT_NEAR(nx * nx + ny * ny + nz * nz, 1, 1e-5);
      ASSERT_GT(nz, 0);  // the surface faces up
      // The corners follow the 12 bytes of the normal, 12 bytes each: the z of the second corner
      // is at 12 + 12 + 8 = 32. The OBJ's decimal text is rounded to a float before comparing,
      // since a float is what the STL stores.
      for (int corner = 0; corner < 3; ++corner)
        for (int axis = 0; axis < 3; ++axis)
          ASSERT_EQ(stl_float(stl, at + 12 + 12 * corner + 4 * axis),
                    std::stof(obj.points[obj.faces[t][corner] - 1][axis]))
              << function << " triangle " << t;
      ASSERT_EQ(little16(stl, at + 48), 0);
    }
  }
}

// The first number after the label's colon in admesh's report; -1 without the label.
long admesh_count(const std::string& report, const std::string& label) {
  const std::size_t at = report.find(label);
  if (at == std::string::npos) return -1;
  // strtol skips the spaces after the colon and stops at the first character that is no digit, so
  // a volume of 12.7 reads as 12.
  return std::strtol(report.c_str() + report.find(':', at) + 1, nullptr, 10);
}

// admesh, where it is installed, finds nothing to mend in a solid.
TEST(StlFile, SolidPassesAdmesh) {
  if (std::system("command -v admesh >/dev/null 2>&1") != 0) GTEST_SKIP() << "admesh is not installed";
  const fs::path folder = test_folder("stl_admesh");
  for (const char* function : {"sin(x^2+y^2)", "sqrt(x^2+y^2-1)"}) {
    // The returned bytes are not needed, as admesh reads the file left in the folder.
    rendered(folder, function, "solid.stl", {"--solid"});
    const test_tools::ProgramRun check = test_tools::run_program({"/bin/sh", {"-c", "admesh solid.stl"}, "", folder});
    ASSERT_EQ(check.status, 0) << check.err;
    // A missing label reads as -1, so a report with other wording fails here rather than passing
    // unnoticed.
    for (const char* clean : {"Total disconnected facets", "Degenerate facets", "Edges fixed", "Facets removed",
                              "Facets added", "Facets reversed", "Backwards edges", "Normals fixed"})
      EXPECT_EQ(admesh_count(check.out, clean), 0) << function << ": " << clean << "\n" << check.out;
    EXPECT_EQ(admesh_count(check.out, "Number of parts"), 1) << check.out;
    // The volume is positive when the triangles face outward; a solid turned inside out would give
    // a negative one.
    EXPECT_GT(admesh_count(check.out, "Volume"), 0) << check.out;
  }
}

TEST(SurfaceOptions, RefusedValuesAndSurfacesWithoutASolid) {
  const fs::path folder = test_folder("surface_options");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* err;
  };
  // sqrt(x*y) has values where x and y share a sign, two quadrants that meet at the origin, so the
  // solid would be joined there by a mere point. Those surface faults end with 1, while values out
  // of range end with 2: 71 is one above the largest yaw step and 5 is below the shortest delay.
  const Case cases[] = {
      {{"--render", "sqrt(x*y)", "--output", "f.stl", "--solid"}, 1,
       "surflux: no solid for --solid: two tiles with values meet only at a corner, where a solid would touch "
       "itself\n"},
      {{"--render", "sqrt(-1-x^2)", "--output", "f.obj", "--solid"}, 1,
       "surflux: no solid for --solid: no tile has a value at all four corners\n"},
      {{"--render", "x", "--output", "f.stl", "--solid", "0"}, 2,
       "surflux: invalid value '0' for '--solid'; it takes a positive depth, at most 1e15; try 'surflux --help'\n"},
      {{"--render", "x", "--output", "f.stl", "--solid=deep"}, 2,
       "surflux: invalid value 'deep' for '--solid'; it takes a positive depth, at most 1e15; try 'surflux --help'\n"},
      {{"--render", "x", "--output", "f.gif", "--yaw-step", "71"}, 2,
       "surflux: invalid value '71' for '--yaw-step'; it takes 1 to 70; try 'surflux --help'\n"},
      {{"--render", "x", "--output", "f.gif", "--frame-delay", "5"}, 2,
       "surflux: invalid value '5' for '--frame-delay'; it takes 10 to 655350; try 'surflux --help'\n"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Outcome outcome = run_program(folder, "surflux", cases[i].arguments);
    EXPECT_EQ(outcome.status, cases[i].status) << i;
    EXPECT_EQ(outcome.err, cases[i].err) << i;
    // The three names are looked for after each run, so a mesh written in a format other than the
    // one asked for is caught too.
    for (const char* file : {"f.stl", "f.obj", "f.gif"}) EXPECT_FALSE(fs::exists(folder / file)) << i;
  }
}

// --solid takes its depth from the next argument, or none; standard output takes --format's.
TEST(SurfaceOptions, SolidDepthAndStandardOutput) {
  const fs::path folder = test_folder("surface_stdout");
  const ObjMesh deep = read_obj(rendered(folder, "x/4", "deep.obj", {"--solid", "2"}));
  const ObjMesh flat = read_obj(rendered(folder, "x/4", "flat.obj", {"--solid"}));
  // The last points belong to the underside. The heights of x/4 run from -0.5 to 0.5 here, so a
  // depth of 2 puts it at -0.5 - 2 = -2.5.
  EXPECT_EQ(deep.points.back()[2], "-2.5");
  // The range is 1, so the default depth is 0.1 and the underside lies at -0.5 - 0.1 = -0.6.
  EXPECT_EQ(flat.points.back()[2], "-0.6");  // a tenth of the heights' range below them
  // The 2 after --solid is taken as its depth although more options follow.
  const std::vector<std::string> to_standard_output = {"--render", "x/4", "--format", "stl", "--output", "-",
                                                       "--solid",  "2",   "--grid",   "40"};
  const Outcome piped = run_program(folder, "surflux", to_standard_output);
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, rendered(folder, "x/4", "deep.stl", {"--solid", "2"}));
}

// Every frame is the picture --render draws at its yaw, pixel for pixel and colour for colour.
TEST(GifFile, FramesAreThePicturesOfTheirYaws) {
  const fs::path folder = test_folder("gif_frames");
  const std::string gif = rendered(folder, "sin(x^2+y^2)", "t.gif", {"--yaw-step", "35", "--frame-delay", "120"});
  const test_tools::ShownGif shown = test_tools::read_gif(gif);
  const auto& frames = shown.frames;
  // The yaw swings over 70 degrees and back in steps of 35: 2 * 70 / 35 = 4 frames.
  ASSERT_EQ(frames.size(), 4u) << shown.error;
  EXPECT_EQ(shown.width, 640);
  EXPECT_NE(gif.find("NETSCAPE2.0"), std::string::npos);  // it loops
  // The way back leaves out both ends, since 80 has just been shown and 10 is the first frame of
  // the next round.
  const int yaws[] = {10, 45, 80, 45};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const test_tools::Bitmap page = test_tools::read_bitmap(
        rendered(folder, "sin(x^2+y^2)", "p.bmp", {"--yaw", std::to_string(yaws[i])}));
    ASSERT_EQ(page.width * page.height, shown.width * shown.height);
    EXPECT_TRUE(frames[i].pixels == page.pixels) << "frame " << i;
    // The GIF's colours are red, green, blue in 3 bytes and the BMP's blue, green, red in 4, so
    // red, k = 0, is compared with byte 4 * c + 2.
    for (int c = 0; c < 256; ++c)
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(frames[i].rgb[3 * c + k], page.palette[4 * c + 2 - k]) << "frame " << i << " colour " << c;
    // GIF counts delays in hundredths of a second, so the 120 milliseconds asked for become 12.
    EXPECT_EQ(frames[i].delay, 12);
  }
}

TEST(GifFile, DefaultSwingOf28FramesEightHundredthsApart) {
  const fs::path folder = test_folder("gif_default");
  const test_tools::ShownGif shown = test_tools::read_gif(rendered(folder, "x*y/4", "t.gif"));
  // The same swing of 70 degrees and back in 28 frames works out at 140 / 28 = 5 degrees a frame.
  ASSERT_EQ(shown.frames.size(), 28u) << shown.error;
  for (const test_tools::ShownFrame& frame : shown.frames) EXPECT_EQ(frame.delay, 8);
}

}  // namespace
}  // namespace batch_test
