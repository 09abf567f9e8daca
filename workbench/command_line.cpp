#include "workbench/command_line.h"

#include "cmdline/option_values.h"
#include "cmdline/options.h"

namespace workbench {
namespace {

constexpr const char* PROGRAM = "calcolith";

constexpr cmdline::OptionRow<EvalRequest> OPTIONS[] = {
    {{"eval", "EXPR", "evaluate EXPR and print its value"}, cmdline::take_text<&EvalRequest::expression>},
    // A point, not a setting: inf is one.
    {{"x", "X", "the value of x (0 when not given)"}, cmdline::take_real<&EvalRequest::x, false>},
    {{"y", "Y", "the value of y (0 when not given)"}, cmdline::take_real<&EvalRequest::y, false>},
    {{"times", "N", "evaluate N times in all, timed; the time goes to standard error"},
     cmdline::take_integer<&EvalRequest::times, 1>},
    {{"typeset", nullptr, "print the typeset formula before the value"}, cmdline::set_flag<&EvalRequest::typeset>},
};

std::string usage(std::span<const cmdline::OptionName* const> known) {
  return cmdline::usage_text({"calcolith                 the interactive workbench",
                              "calcolith --eval EXPR [--x X] [--y Y] [--times N] [--typeset]"},
                             known);
}

}  // namespace

int read_command_line(int argc, const char* const* argv, CommandLine& command) {
  const std::vector<const cmdline::OptionName*> known = cmdline::known_options(OPTIONS);
  const cmdline::ParsedLine line = cmdline::parse_options(argc, argv, known);
  if (const int status = cmdline::answer_common_options(line, PROGRAM, usage(known)); status != cmdline::GO_ON)
    return status;
  command.eval = cmdline::has_option(line, "eval");
  if (!command.eval && !line.options.empty())
    return cmdline::report_usage_error(PROGRAM,
                                       std::string("option '--") + line.options.front().option->name + "' needs --eval");
  std::string error;
  if (!cmdline::apply_options(OPTIONS, line.options, command.request, error))
    return cmdline::report_usage_error(PROGRAM, error);
  return cmdline::GO_ON;
}

}  // namespace workbench
