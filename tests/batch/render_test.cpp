// surflux --render against the page the interactive 3D window shows, through the binary.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_format.h"
#include "program_run.h"
#include "tests/tools/bmp_reading.h"

namespace batch_test {
namespace {

using plotter::PlotSettings;
using test_tools::little32;

// Settings.DAT as Surflux writes it: the defaults with the changes of the case.
std::string settings_file(const std::function<void(PlotSettings&)>& change) {
  PlotSettings changed = plotter::default_settings();
  change(changed);
  return plotter::settings_file_text(changed, {});
}

// The function at the prompt, Enter at every question of the settings review, the
// screenshot key and q in the window, quit, and Enter (No) at the save question. The
// picture is the second page shown: the first is the notice on the page not drawn yet.
struct WindowPictures {
  // Bytes of 0002.bmp in the dump folder, the second page the window showed.
  std::string page;
  // Bytes of shot.BMP, which the screenshot key leaves in the folder of the run.
  std::string screenshot;
};

// Plays a whole session from one string of keys and reads back the two files it leaves. The keys
// are fed blindly, so one question more or fewer in the program shifts the rest of the string onto
// the wrong prompts.
WindowPictures interactive_pictures(const fs::path& folder, const std::string& function) {
  const fs::path dumps = folder / "dumps";
  fs::create_directories(dumps);
  // The seven Enters stand for the questions of the review, so this count has to follow it when a
  // question is added or removed. After them p takes the screenshot, q closes the window, "quit"
  // with its Enter leaves the prompt and the last Enter answers the save question. The dump path
  // is quoted because the environment is text for a shell, where a space would end the assignment.
  const Outcome outcome = run_program(folder, "surflux", {}, function + "\r" + std::string(7, '\r') + "pqquit\r\r",
                                      "GFX_DUMP_DIR=" + quoted(dumps.string()));
  // An ASSERT cannot stand in a function that returns a value, so a failed run is recorded here
  // and the caller's check of the page size ends the test.
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  return {read_file(dumps / "0002.bmp"), read_file(folder / "shot.BMP")};
}

// One surface set up in two ways that have to give the same picture: through Settings.DAT for the
// interactive run, and through the same file or the options for --render. When file is set and
// renderReadsFile is false, the options must restate what file changes, or the two runs draw
// different views.
struct RenderCase {
  // Part of the folder names and of the test's name, so it must be unique in the table and hold
  // letters, digits and underscores alone.
  const char* name;
  const char* function;
  std::function<void(PlotSettings&)> file;  // Settings.DAT of the interactive run; none when empty
  bool renderReadsFile;                     // --render in the same folder, else in an empty one
  // Placed after --output on the --render command line.
  std::vector<std::string> options;
};

// The fields and the options name the same values: in options_gray_1024, vMode 3 is --resolution
// 3, style 7 is grayscale2 (the names count from 0, with wireframe first) and eyeYaw 45 is --yaw
// 45. Its hide = 1 has no option beside it, so the style has to bring it along for the pictures to
// match. The rows with renderReadsFile true need no options, since --render finds the interactive
// run's file.
const RenderCase CASES[] = {
    {"defaults", "sin(x^2+y^2)", nullptr, false, {}},
    {"file_style_lit1_640", "x*y/4",
     [](PlotSettings& s) { s.vMode = 1; s.style = 4; s.hide = 1; s.shadow = 1; }, true, {}},
    {"options_gray_1024", "cos(x)*sin(y)",
     [](PlotSettings& s) { s.vMode = 3; s.style = 7; s.hide = 1; s.grid = 60; s.multiplier = 2; s.eyeYaw = 45; },
     false, {"--resolution", "3", "--style", "grayscale2", "--grid", "60", "--multiplier", "2", "--yaw", "45"}},
    // The review corrects the size and the grid; the pitch keeps all its digits.
    {"corrected_1280", "sqrt(abs(x*y))",
     [](PlotSettings& s) { s.vMode = 4; s.length = 9; s.grid = 41; s.eyePitch = 21.123456; s.style = 2; s.hide = 1; },
     true, {}},
    {"options_over_file", "x^2-y^2", [](PlotSettings& s) { s.style = 1; s.hide = 0; s.eyeRoll = 70; }, false,
     {"--style", "1", "--hide", "0", "--roll", "70"}},  // a later --hide 0 wins over the style
};

// Holds no state; it carries the RenderCase that GetParam() hands to the test.
class RenderTest : public ::testing::TestWithParam<RenderCase> {};

// The interactive run comes first, as it makes the two reference pictures and, in some cases, the
// Settings.DAT that --render then reads.
TEST_P(RenderTest, SameBytesAsTheInteractivePageAndItsScreenshot) {
  const RenderCase& c = GetParam();
  const fs::path interactive = test_folder(std::string("render_") + c.name + "_interactive");
  std::string settings_text;
  // A std::function made from nullptr tests false, so "defaults" gets no Settings.DAT and
  // settings_text stays empty.
  if (c.file) {
    settings_text = settings_file(c.file);
    write_file(interactive / "Settings.DAT", settings_text);
  }
  const WindowPictures window = interactive_pictures(interactive, c.function);
  // 1078 bytes are the 54 of the BMP headers and 256 palette entries of 4 bytes, so a larger file
  // has pixels too. Stopping here keeps the comparisons below from passing on two empty strings.
  ASSERT_GT(window.page.size(), 1078u);

  // The shared folder is taken over as it stands: another test_folder call with its name would ask
  // for a fresh one and lose Settings.DAT. Since the interactive run answered No to saving, the
  // file must still equal settings_text after both runs, which the last check compares.
  const fs::path folder = c.renderReadsFile ? interactive : test_folder(std::string("render_") + c.name);
  // The output name is relative, so the picture lands in the folder the program runs in.
  std::vector<std::string> arguments = {"--render", c.function, "--output", "picture.bmp"};
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  const Outcome outcome = run_program(folder, "surflux", arguments);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  const std::string picture = read_file(folder / "picture.bmp");
  // Comparing with == inside EXPECT_TRUE keeps the binary content of both pictures out of a
  // failure message, where EXPECT_EQ would print it.
  EXPECT_TRUE(picture == window.page) << "the rendered picture differs from the window's page";
  EXPECT_TRUE(picture == window.screenshot) << "the rendered picture differs from the window's shot.BMP";
  // Settings.DAT is read, never written.
  if (c.renderReadsFile) EXPECT_EQ(read_file(folder / "Settings.DAT"), settings_text);
  else EXPECT_FALSE(fs::exists(folder / "Settings.DAT"));
}

// The lambda gives the tests readable names, such as
// Render/RenderTest.SameBytesAsTheInteractivePageAndItsScreenshot/defaults, in place of running
// numbers.
INSTANTIATE_TEST_SUITE_P(Render, RenderTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The PNG decoded again shows every pixel in the colour the page's palette gives it.
TEST(RenderPng, DecodesToThePage) {
  const fs::path folder = test_folder("render_png");
  // One command draws the same function twice and gives the style and resolution once, after both
  // pairs, so the files should differ in format alone. The capitals in p.PNG also test that the
  // ending is recognised in either case.
  const Outcome outcome =
      run_program(folder, "surflux", {"--render", "sin(x)*y", "--output", "p.PNG", "--render", "sin(x)*y",
                                      "--output", "p.bmp", "--style", "lit2", "--resolution", "1"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string bmp = read_file(folder / "p.bmp");
  const std::string png = read_file(folder / "p.PNG");
  // The two header bytes read next, at 24 and 25, have to exist.
  ASSERT_GT(png.size(), 26u);
  // In a PNG the 8-byte signature, the 4-byte length and 4-byte name of the first chunk, and 4
  // bytes each of width and height come first: 8 + 4 + 4 + 4 + 4 = 24.
  EXPECT_EQ(png[24], 8);  // bit depth
  EXPECT_EQ(png[25], 3);  // colour type: palette

  png_image image;
  // libpng's simplified interface wants the structure zeroed and its version set before the first
  // call; otherwise that call refuses it or follows a stray pointer.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  // Reading the header fills in the file's own format, so the wanted one is set after that call.
  // It must also come before PNG_IMAGE_SIZE, which computes width * height * 3 from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // The row stride 0 means rows packed without gaps, from the top down, which the index into rgb
  // below counts on. No background or colour map is needed for plain RGB. The call also releases
  // what libpng allocated for the image.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  // The BMP header keeps the width at byte 18 and the height at byte 22, both as little-endian
  // 32-bit numbers.
  const int width = static_cast<int>(little32(bmp, 18)), height = static_cast<int>(little32(bmp, 22));
  ASSERT_EQ(image.width, 640u);
  // 640 is a multiple of 4, so the BMP's rows have no padding and the pixel index below can
  // multiply by the width directly.
  ASSERT_EQ(width, 640);
  ASSERT_EQ(image.height, static_cast<png_uint_32>(height));
  int differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // BMP rows run from the bottom up, so the top row, y = 0, is stored last and starts at 1078
      // + (height - 1) * 640. The cast to an unsigned byte keeps palette indices above 127 from
      // turning negative where char is signed.
      const auto index = static_cast<std::uint8_t>(bmp[1078 + static_cast<std::size_t>(height - 1 - y) * width + x]);
      // The palette starts after the 54 header bytes with 4 bytes an entry: index 3 begins at 54 +
      // 12 = 66. The decoded PNG has 3 bytes a pixel, so x = 2 in the top row begins at 6.
      const std::size_t entry = 54 + 4 * static_cast<std::size_t>(index), at = 3 * (static_cast<std::size_t>(y) * width + x);
      // A BMP palette entry is stored blue, green, red, so red is compared with its third byte and
      // blue with its first.
      const bool same = rgb[at] == static_cast<std::uint8_t>(bmp[entry + 2]) &&
                        rgb[at + 1] == static_cast<std::uint8_t>(bmp[entry + 1]) &&
                        rgb[at + 2] == static_cast<std::uint8_t>(bmp[entry]);
      // Counting gives one failure with the extent of the damage, not one message for each wrong
      // pixel.
      differing += same ? 0 : 1;
    }
  EXPECT_EQ(differing, 0);
}

TEST(RenderFaults, RefusedFunctionsAndUnwritableFilesLeaveNoFile) {
  const fs::path folder = test_folder("render_faults");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    // The whole of standard error, compared exactly.
    const char* err;
  };
  // The carets in the first row stand under the echoed text: "Not expected: " is 14 characters and
  // "qz" begins 4 into "3+4*qz*2", the echo having gained a *, which makes 18 spaces. The long
  // function has 64 + 64 = 128 characters, one over the limit. The literal with the escape byte is
  // split in two because "\x1b3" would be read as one longer hexadecimal escape.
  const Case cases[] = {
      {{"--render", "3+4qz*2", "--output", "f.png"}, 1,
       "Unrecognized Symbol(s).\nNot expected: 3+4*qz*2.\n                  ^^\n"},
      {{"--render", "1/0", "--output", "f.png"}, 1, "Permanent Computing Error.\n"},
      {{"--render", " ", "--output", "f.png"}, 1, "Input Any Valid Expression, Please.\n"},
      {{"--render", std::string(64, 'x') + std::string(64, 'y'), "--output", "f.png"}, 1,
       "surflux: the function is longer than a line (127 characters)\n"},
      {{"--render", "2\x1b" "3*x", "--output", "f.png"}, 1,
       "surflux: '2\\x1b3*x' holds a byte that no expression holds (a control byte or one above 127)\n"},
      {{"--render", "x", "--output", "no/such/folder/f.png"}, 1,
       "surflux: cannot write 'no/such/folder/f.png': No such file or directory\n"},
      {{"--render", "x", "--output", "taken.png"}, 1, "surflux: cannot write 'taken.png': Is a directory\n"},
      {{"--render", "x"}, 2, "surflux: option '--render' needs an --output after it; try 'surflux --help'\n"},
      {{"--output", "f.png"}, 2, "surflux: option '--output' needs a --render before it; try 'surflux --help'\n"},
      {{"--render", "x", "--output", "f.png", "--style", "lit3"}, 2,
       "surflux: invalid value 'lit3' for '--style'; it takes 0-7 or wireframe, constant, chess, arlequin, lit1, "
       "grayscale1, lit2, grayscale2; try 'surflux --help'\n"},
      {{"--render", "x", "--output", "f.png", "--resolution", "5"}, 2,
       "surflux: invalid value '5' for '--resolution'; it takes 1 to 4; try 'surflux --help'\n"},
      {{"--render", "x", "--output", "f.png", "--grid", "400"}, 2,
       "surflux: invalid value '400' for '--grid'; it takes 40 to 320; try 'surflux --help'\n"},
      {{"--render", "x", "--output", "f.png", "--size", "100"}, 2,
       "surflux: invalid value '100' for '--size'; it takes 0.5 to 8; try 'surflux --help'\n"},
      {{"--render", "x", "--output", "f.jpg"}, 2,
       "surflux: 'f.jpg' names no output format: end it in .png, .bmp, .stl, .obj or .gif, or give --format; "
       "try 'surflux --help'\n"},
      {{"--render", "x", "--output", "f"}, 2,
       "surflux: 'f' names no output format: end it in .png, .bmp, .stl, .obj or .gif, or give --format; "
       "try 'surflux --help'\n"},
      {{"--render", "x", "--format", "jpg", "--output", "f.png"}, 2,
       "surflux: invalid value 'jpg' for '--format'; it takes png, bmp, stl, obj or gif; try 'surflux --help'\n"},
      {{"--render", "x", "--output", "f.png", "--format", "png"}, 2,
       "surflux: option '--format' needs an --output after it; try 'surflux --help'\n"},
      {{"x+1"}, 2, "surflux: unexpected argument 'x+1'; try 'surflux --help'\n"},
      {{"--grid", "80"}, 2, "surflux: settings options need --render; try 'surflux --help'\n"},
  };
  // The row that writes to taken.png needs a folder of that name in its way before the loop
  // starts.
  fs::create_directory(folder / "taken.png");
  // The index printed with a failure is the row's place in the table, from 0.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Outcome outcome = run_program(folder, "surflux", cases[i].arguments);
    EXPECT_EQ(outcome.status, cases[i].status) << i;
    EXPECT_EQ(outcome.err, cases[i].err) << i;
    EXPECT_FALSE(fs::exists(folder / "f.png")) << i;
  }
  // A resolution out of range in the file cannot be answered by a script.
  write_file(folder / "Settings.DAT", settings_file([](PlotSettings& s) { s.vMode = 7; }));
  // Settings.DAT is written after the loop, so the rows above ran on the default settings.
  const Outcome unanswered = run_program(folder, "surflux", {"--render", "x", "--output", "f.png"});
  EXPECT_EQ(unanswered.status, 1);
  EXPECT_EQ(unanswered.err, "surflux: the resolution in Settings.DAT is not 1 to 4; give --resolution\n");
  // The same command with a resolution succeeds, overriding the bad value in the file, and the
  // f.png it makes shows that the name and folder were writable all along.
  EXPECT_EQ(run_program(folder, "surflux", {"--render", "x", "--output", "f.png", "--resolution", "1"}).status, 0);
  EXPECT_TRUE(fs::exists(folder / "f.png"));
  // The refused write must not have replaced the folder with a picture.
  EXPECT_TRUE(fs::is_directory(folder / "taken.png"));
}

}  // namespace
}  // namespace batch_test

namespace batch_test {
namespace {

// Command lines with what they print and end with, and the file they leave: made, or none
// (an old one kept as it was).
TEST(RenderFiles, CommandLinesWithTheirOutcome) {
  const std::string long_name = std::string(251, 'n') + ".png";  // 255 bytes, the longest a folder takes
  struct Case {
    std::vector<std::string> arguments;
    const char* settings;  // Settings.DAT's text; "/" for a folder; nullptr for none
    int status;
    std::string err;
    std::string file;  // the file the line names; "" for none
    // Whether file has to exist afterwards. It is false for /dev/null too, where the run succeeds
    // but there is no file in the folder to look for.
    bool made;
  };
  // The depths of --solid meet two limits: 1e39 fails the general range while the options are
  // read, but 1e-8 passes it and fails the range of this surface, whose lower end, 2e-6, is
  // accepted in the next row. In the row with a partial Settings.DAT, Grid=80 is read and so is
  // missing from the message, while VMode=one is listed with the absent keys because it is no
  // number.
  const Case cases[] = {
      {{"--render", "sqrt(-1-x^2)", "--output", "m.stl"}, nullptr, 1,
       "surflux: no mesh: no tile has a value at all four corners\n", "m.stl", false},
      {{"--render", "sqrt(-1-x^2)", "--output", "old.obj"}, nullptr, 1,
       "surflux: no mesh: no tile has a value at all four corners\n", "old.obj", false},
      {{"--render", "x", "--output", "m.stl", "--solid", "1e39"}, nullptr, 2,
       "surflux: invalid value '1e39' for '--solid'; it takes a positive depth, at most 1e15; try 'surflux --help'\n",
       "m.stl", false},
      {{"--render", "x", "--output", "m.stl", "--solid", "1e-8"}, nullptr, 2,
       "surflux: invalid value '1e-08' for '--solid'; this surface takes 2e-06 to 1e+15\n", "m.stl", false},
      {{"--render", "x", "--output", "m.stl", "--solid", "2e-6"}, nullptr, 0, "", "m.stl", true},
      {{"--render", "x", "--format", "png", "--output", "/dev/null"}, nullptr, 0, "", "", false},
      {{"--render", "x", "--output", long_name}, nullptr, 0, "", long_name, true},
      {{"--render", "x", "--output", "p.png"}, "[Limits]\r\nGrid=80\r\nVMode=one\r\n", 0,
       "surflux: Settings.DAT gives no value for Length, VPPitch, VPYaw, VPRoll, XCenter, YCenter, VMode, Hide, "
       "Shadow, Style, OnScreenInfos, OnScreenFunction, OSFx, OSFy, OnScreenSettings, Multiplier, Back, Reticle, "
       "Under, Tiles, Axis: the defaults are used\n",
       "p.png", true},
      {{"--render", "x", "--output", "p.png"}, "/", 0,
       "surflux: Settings.DAT cannot be read (Is a directory): the default settings are used\n", "p.png", true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // A folder per row keeps one row's Settings.DAT or output from reaching the next.
    const fs::path folder = test_folder("render_files_" + std::to_string(i));
    // Made into a std::string first, since == on two const char* would compare addresses.
    if (c.settings != nullptr && std::string(c.settings) == "/") fs::create_directory(folder / "Settings.DAT");
    else if (c.settings != nullptr) write_file(folder / "Settings.DAT", c.settings);
    // Present in every row, so that a run that touches a file it was not told to write is noticed
    // as well.
    write_file(folder / "old.obj", "old");
    const Outcome outcome = run_program(folder, "surflux", c.arguments);
    EXPECT_EQ(outcome.status, c.status) << i;
    EXPECT_EQ(outcome.err, c.err) << i;
    EXPECT_EQ(outcome.out, "") << i;
    EXPECT_EQ(read_file(folder / "old.obj"), "old") << i;
    // old.obj is left out because it exists whatever happens; its content was compared just above.
    if (!c.file.empty() && c.file != "old.obj") {
      EXPECT_EQ(fs::exists(folder / c.file), c.made) << i;
    }
    if (c.made) {
      // A binary STL has 84 bytes before its first triangle, an 80-byte header and a 4-byte count,
      // so more than 84 means a mesh with something in it. For the pictures this is just a low bar
      // against an empty file.
      EXPECT_GT(fs::file_size(folder / c.file), 84u) << i;
    }
  }
}

// A picture for standard output that is a terminal is refused before anything is drawn;
// a terminal for the messages only changes nothing.
TEST(RenderFiles, StandardOutputOnATerminalIsRefused) {
  // A pseudo-terminal gives the program a real terminal to write to without a person at one.
  // O_NOCTTY keeps it from becoming the controlling terminal of the test.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  // The other end can be opened after grantpt and unlockpt have both succeeded, so they come
  // before the shell redirects to it.
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  // ptsname returns a pointer to a buffer that a later call may overwrite, so the name is copied.
  const std::string pane = ptsname(terminal);
  const fs::path folder = test_folder("render_terminal");
  const std::string program = std::string(TEST_BINARY_DIR) + "/bin/surflux";
  // Runs the command through std::system because the shell has to open the terminal as standard
  // output. Both parameters go in unquoted, so they must be plain shell words; err.txt is
  // overwritten by each call and has to be read before the next.
  auto status_on_terminal = [&](const std::string& output, const std::string& redirect) {
    const std::string command = "cd " + quoted(folder.string()) + " && GFX_DISPLAY=none " + quoted(program) +
                                " --render x --output " + output + " " + redirect + " 2> err.txt";
    // std::system returns a wait status and not the exit code: on Linux an exit with 2 comes back
    // as 512.
    return test_tools::exit_status(std::system(command.c_str()));
  };
  EXPECT_EQ(status_on_terminal("-", "> " + pane), 2);
  EXPECT_EQ(read_file(folder / "err.txt"), "surflux: standard output is a terminal; redirect it or name a file\n");
  EXPECT_EQ(status_on_terminal("p.png", "> " + pane), 0);
  EXPECT_TRUE(fs::exists(folder / "p.png"));
  EXPECT_EQ(status_on_terminal("-", "> out.png"), 0);
  // The picture sent through standard output has the same bytes as the one written by name.
  EXPECT_EQ(read_file(folder / "out.png"), read_file(folder / "p.png"));
  // The descriptor stays open until here, since the other end is gone once this one is closed.
  close(terminal);
}

// The names of the program's own standard output, with it on a regular file, are that
// descriptor: the file gets the picture and a link to it stays a link. (/dev/stdout itself
// is left out: as root, a fault here would replace the machine's link.)
TEST(RenderFiles, OwnDescriptorNamesWriteIntoTheDescriptor) {
  const fs::path folder = test_folder("render_own_descriptor");
  // The picture from "-" is the reference for the three names below.
  const std::string picture = run_program(folder, "surflux", {"--render", "x", "--output", "-"}).out;
  // An empty reference would make the comparisons pass on runs that write nothing.
  ASSERT_GT(picture.size(), 100u);
  fs::create_symlink("/dev/stdout", folder / "mine.png");
  for (const char* name : {"/dev/fd/1", "/proc/self/fd/1", "mine.png"}) {
    // --format is given because /dev/fd/1 and /proc/self/fd/1 have no ending that tells the
    // format.
    const Outcome outcome = run_program(folder, "surflux", {"--render", "x", "--format", "png", "--output", name});
    EXPECT_EQ(outcome.status, 0) << name << ": " << outcome.err;
    EXPECT_TRUE(outcome.out == picture) << name;
  }
  // A program that writes a temporary file and renames it over the name would leave a regular file
  // here.
  EXPECT_TRUE(fs::is_symlink(folder / "mine.png"));
}

}  // namespace
}  // namespace batch_test
