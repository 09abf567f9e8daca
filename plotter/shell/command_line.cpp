#include "plotter/shell/command_line.h"

#include <cstdio>
#include <vector>

#include "cmdline/option_values.h"
#include "cmdline/options.h"
#include "cmdline/quoted_text.h"
#include "platform/files/output_file.h"
#include "plotter/export/output_formats.h"
#include "plotter/export/surface_mesh.h"
#include "plotter/settings/setting_ranges.h"
#include "plotter/shell/setting_options.h"

namespace plotter {
namespace {

constexpr const char* PROGRAM = "surflux";
constexpr const char* OUTPUT_AWAITED = "option '--render' needs an --output after it";

// The pictures as the line asks for them: every --render waits for the --output after it,
// and a --format names the format of the next --output.
struct JobsRead {
  // Refers to the request's own list, so a job is in the request as soon as its --render is read,
  // before its output is known.
  std::vector<RenderJob>& jobs;
  bool awaiting_output = false;
  const OutputFormat* format = nullptr;  // the --format for the next --output
  std::string fault{};                   // why a row refused its option
};

// Opens a job with an empty output. A second --render before the --output is refused, as the first
// picture would have no file.
bool read_render(const std::string& expression, JobsRead& read) {
  if (read.awaiting_output) {
    read.fault = OUTPUT_AWAITED;
    return false;
  }
  read.jobs.push_back(RenderJob{expression, ""});
  read.awaiting_output = true;
  return true;
}

bool read_output(const std::string& file, JobsRead& read) {
  if (!read.awaiting_output) {
    read.fault = "option '--output' needs a --render before it";
    return false;
  }
  const OutputFormat* format = read.format != nullptr ? read.format : output_format_of(file);
  if (format == nullptr) {
    read.fault = cmdline::quoted_text(file) + " names no output format: end it in " + output_format_names(" or ", ".") +
                 ", or give --format";
    return false;
  }
  read.jobs.back().output = file;
  read.jobs.back().format = format;
  read.awaiting_output = false;
  read.format = nullptr;
  return true;
}

bool read_format(const std::string& name, JobsRead& read) {
  read.format = output_format_named(name);
  if (read.format == nullptr)
    read.fault = "invalid value " + cmdline::quoted_text(name) + " for '--format'; it takes " + output_format_names(" or ");
  return read.format != nullptr;
}

// Made before the tables, which point into them.
const std::string FORMAT_HELP =
    "the format of the next --output, " + output_format_names(" or ") + ": else its extension's, the first for -";

const cmdline::OptionRow<JobsRead> JOB_OPTIONS[] = {
    {{"render", "EXPR", "make z = EXPR into the file of the --output after it"}, read_render},
    {{"output", "FILE", "the file: the first 3D window picture, a mesh or a turntable; - for standard output"},
     read_output},
    {{"format", "NAME", FORMAT_HELP.c_str()}, read_format},
};

// "--solid" or "--solid DEPTH", a positive depth no deeper than a mesh's heights reach (a
// float holds far more, but no printer); the least depth depends on the surface.
bool take_solid(const std::string& text, SurfaceFileOptions& into) {
  into.solid = true;
  return text.empty() ||
         (cmdline::read_real(text, into.solidDepth) && into.solidDepth > 0 && into.solidDepth <= MESH_HEIGHT_LIMIT);
}

// A swing needs two frames at least: the step spans the yaw's range at most.
constexpr long LONGEST_YAW_STEP = static_cast<long>(YAW_RANGE.high - YAW_RANGE.low);
// With a yaw range of 10 to 80 this reads "1 to 70", and it follows YAW_RANGE when that changes.
const std::string YAW_STEPS = "1 to " + std::to_string(LONGEST_YAW_STEP);
const std::string YAW_STEP_HELP = "degrees between the frames of a turntable (.gif), " + YAW_STEPS + " (" +
                                  std::to_string(SurfaceFileOptions{}.yawStep) + ")";

// GIF delays are whole hundredths of a second, at most 65535 of them.
constexpr std::int32_t SHORTEST_FRAME_DELAY = 10, LONGEST_FRAME_DELAY = 655350;
// The upper end is 65535 hundredths of 10 milliseconds each, 655350.
const std::string FRAME_DELAYS = std::to_string(SHORTEST_FRAME_DELAY) + " to " + std::to_string(LONGEST_FRAME_DELAY);
const std::string FRAME_DELAY_HELP = "milliseconds each turntable frame shows, " + FRAME_DELAYS + " (" +
                                     std::to_string(SurfaceFileOptions{}.frameDelay) + ")";

const cmdline::OptionRow<SurfaceFileOptions> FILE_OPTIONS[] = {
    {{"solid", "DEPTH", "close a mesh (.stl, .obj) into a solid, its base DEPTH below (a tenth of the height)",
      '\0', "a positive depth, at most 1e15", true},
     take_solid},
    {{"yaw-step", "D", YAW_STEP_HELP.c_str(), '\0', YAW_STEPS.c_str()},
     cmdline::take_integer<&SurfaceFileOptions::yawStep, 1, LONGEST_YAW_STEP>},
    {{"frame-delay", "MS", FRAME_DELAY_HELP.c_str(), '\0', FRAME_DELAYS.c_str()},
     cmdline::take_integer<&SurfaceFileOptions::frameDelay, SHORTEST_FRAME_DELAY, LONGEST_FRAME_DELAY>},
};

std::string usage(std::span<const cmdline::OptionName* const> known) {
  return cmdline::usage_text({"surflux                   the interactive plotter",
                              "surflux --render EXPR [--format NAME] --output FILE|- [--render ...]... [settings]"},
                             known) +
         "\nThe file's format is its extension's (" + output_format_names(" or ", ".") +
         ") or --format's.\nThe settings start from Settings.DAT in the current folder (or the defaults) and are\n"
         "corrected as the settings review corrects them. Settings.DAT is not written.\n";
}

// Pairs every --render with the --output after it and checks every setting as it comes;
// false with error set otherwise. Help and version are answered: the other rows are settings.
bool take(const cmdline::ParsedLine& line, RenderRequest& request, std::string& error) {
  JobsRead jobs{request.jobs};
  // Exists to have each value checked and is then thrown away; the request keeps the options
  // themselves.
  PlotSettings checked{};
  for (const cmdline::Given& given : line.options) {
    if (const auto* job = cmdline::row_of(JOB_OPTIONS, given)) {
      if (job->read(given.value, jobs)) continue;
      error = jobs.fault;
      return false;
    }
    if (const auto* file_option = cmdline::row_of(FILE_OPTIONS, given)) {
      if (!cmdline::apply_option(*file_option, given, request.files, error)) return false;
      continue;
    }
    // The row is used without a null test: an option that reaches this point must be in the
    // settings table. A new table passed to known_options therefore needs its own branch above.
    if (!cmdline::apply_option(*cmdline::row_of(setting_option_rows(), given), given, checked, error)) return false;
    request.setting_options.push_back(given);
  }
  // Faults that show only at the end of the line. After "--render x --format NAME" both hold and
  // the --format message replaces the other. The result relies on error being empty on entry.
  if (jobs.awaiting_output) error = OUTPUT_AWAITED;
  if (jobs.format != nullptr) error = "option '--format' needs an --output after it";
  return error.empty();
}

// A picture on a terminal is a screenful of control bytes, as compressors know.
bool writes_to_terminal(const RenderRequest& request) {
  for (const RenderJob& job : request.jobs)
    if (job.output == STANDARD_OUTPUT && platform::standard_output_is_terminal()) return true;
  return false;
}

}  // namespace

int read_command_line(int argc, const char* const* argv, CommandLine& command) {
  const std::vector<const cmdline::OptionName*> known =
      cmdline::known_options(JOB_OPTIONS, FILE_OPTIONS, setting_option_rows());
  const cmdline::ParsedLine line = cmdline::parse_options(argc, argv, known);
  if (const int status = cmdline::answer_common_options(line, PROGRAM, usage(known)); status != cmdline::GO_ON)
    return status;
  if (!line.operands.empty())
    return cmdline::report_usage_error(PROGRAM, cmdline::unexpected_argument(line, line.operands.front()));
  command.render = !line.options.empty();
  std::string error;
  if (command.render && !take(line, command.request, error)) return cmdline::report_usage_error(PROGRAM, error);
  if (command.render && command.request.jobs.empty())
    return cmdline::report_usage_error(PROGRAM, "settings options need --render");
  if (command.render && writes_to_terminal(command.request)) {
    std::fputs("surflux: standard output is a terminal; redirect it or name a file\n", stderr);
    return cmdline::EXIT_USAGE;
  }
  return cmdline::GO_ON;
}

}  // namespace plotter
