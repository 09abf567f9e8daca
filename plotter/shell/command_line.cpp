#include "plotter/shell/command_line.h"

#include <vector>

#include "cmdline/options.h"
#include "plotter/shell/setting_options.h"

namespace plotter {
namespace {

constexpr const char* PROGRAM = "surflux";

std::vector<cmdline::OptionSpec> option_table() {
  std::vector<cmdline::OptionSpec> table = {
      {"render", "EXPR", "draw the first 3D window picture of z = EXPR"},
      {"output", "FILE", "where the picture of the --render before it goes (.png, else .BMP)"},
  };
  for (const cmdline::OptionSpec& spec : setting_option_specs()) table.push_back(spec);
  table.push_back({"help", nullptr, "show this help and exit"});
  table.push_back({"version", nullptr, "show the version and exit"});
  return table;
}

std::string usage(const std::vector<cmdline::OptionSpec>& table) {
  return cmdline::usage_text({"surflux                   the interactive plotter",
                              "surflux --render EXPR --output FILE [--render EXPR --output FILE]... [settings]"},
                             table) +
         "\nThe settings start from Settings.DAT in the current folder (or the defaults) and are\n"
         "corrected as the settings review corrects them. Settings.DAT is not written.\n";
}

// Pairs every --render with the --output after it; false with error set otherwise.
bool take(const cmdline::ParsedLine& line, RenderRequest& request, std::string& error) {
  bool awaiting_output = false;
  PlotSettings scratch{};
  for (const cmdline::Option& option : line.options) {
    if (option.name == "render") {
      if (awaiting_output) break;
      request.jobs.push_back(RenderJob{option.value, ""});
      awaiting_output = true;
    } else if (option.name == "output") {
      if (!awaiting_output) {
        error = "option '--output' needs a --render before it";
        return false;
      }
      request.jobs.back().output = option.value;
      awaiting_output = false;
    } else {
      if (!apply_setting_option(option, scratch, error)) return false;
      request.setting_options.push_back(option);
    }
  }
  if (awaiting_output) error = "option '--render' needs an --output after it";
  return error.empty();
}

}  // namespace

int read_command_line(int argc, const char* const* argv, CommandLine& command) {
  const std::vector<cmdline::OptionSpec> table = option_table();
  const cmdline::ParsedLine line = cmdline::parse_options(argc, argv, table);
  if (const int status = cmdline::answer_common_options(line, PROGRAM, usage(table)); status != cmdline::GO_ON)
    return status;
  command.render = !line.options.empty();
  std::string error;
  if (command.render && !take(line, command.request, error)) return cmdline::report_usage_error(PROGRAM, error);
  if (command.render && command.request.jobs.empty())
    return cmdline::report_usage_error(PROGRAM, "settings options need --render");
  return cmdline::GO_ON;
}

}  // namespace plotter
