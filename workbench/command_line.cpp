#include "workbench/command_line.h"

#include "cmdline/option_values.h"
#include "cmdline/options.h"

namespace workbench {
namespace {

constexpr const char* PROGRAM = "calcolith";

constexpr cmdline::OptionSpec OPTIONS[] = {
    {"eval", "EXPR", "evaluate EXPR and print its value"},
    {"x", "X", "the value of x (0 when not given)"},
    {"y", "Y", "the value of y (0 when not given)"},
    {"times", "N", "evaluate N times in all, timed; the time goes to standard error"},
    {"typeset", nullptr, "print the typeset formula before the value"},
    {"help", nullptr, "show this help and exit"},
    {"version", nullptr, "show the version and exit"},
};

std::string usage() {
  return cmdline::usage_text({"calcolith                 the interactive workbench",
                              "calcolith --eval EXPR [--x X] [--y Y] [--times N] [--typeset]"},
                             OPTIONS);
}

// Takes one option into the request; false with error set for a value that is no number.
bool take(const cmdline::Option& option, EvalRequest& request, std::string& error) {
  bool good = true;
  if (option.name == "eval") {
    request.expression = option.value;
  } else if (option.name == "x") {
    good = cmdline::read_real(option.value, request.x, false);  // a point, not a setting: inf is one
  } else if (option.name == "y") {
    good = cmdline::read_real(option.value, request.y, false);
  } else if (option.name == "times") {
    long times = 0;
    good = cmdline::read_integer(option.value, 1, 4294967295L, times);
    request.times = static_cast<std::uint32_t>(times);
  } else if (option.name == "typeset") {
    request.typeset = true;
  }
  if (!good) error = cmdline::invalid_value(option.name, option.value);
  return good;
}

}  // namespace

int read_command_line(int argc, const char* const* argv, CommandLine& command) {
  const cmdline::ParsedLine line = cmdline::parse_options(argc, argv, OPTIONS);
  if (const int status = cmdline::answer_common_options(line, PROGRAM, usage()); status != cmdline::GO_ON)
    return status;
  command.eval = cmdline::has_option(line, "eval");
  if (!command.eval && !line.options.empty())
    return cmdline::report_usage_error(PROGRAM, "option '--" + line.options.front().name + "' needs --eval");
  std::string error;
  for (const cmdline::Option& option : line.options)
    if (!take(option, command.request, error)) return cmdline::report_usage_error(PROGRAM, error);
  return cmdline::GO_ON;
}

}  // namespace workbench
