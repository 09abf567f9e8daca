/*
 * Turns the program's arguments into a mode and the request that goes with it. The arguments are
 * parsed once against the names of two option tables, help and version are answered next, and what
 * is left decides between the workbench, a table run and an evaluation. Each script mode has its
 * own reader, which checks the combination of options before the tables' setters store the values.
 * A reader's status goes straight back to the caller, so the request is complete only on GO_ON.
 */
#include "workbench/command_line.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "cmdline/option_values.h"
#include "cmdline/options.h"
#include "workbench/derived_script.h"

namespace workbench {
namespace {

constexpr const char* PROGRAM = "calcolith";
constexpr const char* POINT_VALUES = "a number, inf or -inf";
constexpr const char* TIMES_VALUES = "1 to 4294967295";  // the count's field holds no more
// The upper bound in TIMES_VALUES is plain text, so a change of the field's type stops the build
// here until the text is changed too.
static_assert(std::numeric_limits<decltype(EvalRequest::times)>::max() == 4294967295u);

// The rows store into an EvalRequest, yet read_table runs them as well, for the sake of --derive.
constexpr cmdline::OptionRow<EvalRequest> OPTIONS[] = {
    {{"eval", "EXPR", "evaluate EXPR and print its value (again for each one; - reads a line each)", 'e'},
     cmdline::add_text<&EvalRequest::expressions>},
    // A point, not a setting: inf is one.
    {{"x", "X", "the value of x (0 when not given)", '\0', POINT_VALUES}, cmdline::take_real<&EvalRequest::x, false>},
    {{"y", "Y", "the value of y (0 when not given)", '\0', POINT_VALUES}, cmdline::take_real<&EvalRequest::y, false>},
    {{"times", "N", "evaluate N times in all, timed; the time goes to standard error", '\0', TIMES_VALUES},
     cmdline::take_integer<&EvalRequest::times, 1>},
    {{"typeset", nullptr, "print the typeset formula before the value"}, cmdline::set_flag<&EvalRequest::typeset>},
    {{"smart-decimal", nullptr, "read decimals as the workbench does: rounded to six places, as fractions"},
     cmdline::set_flag<&EvalRequest::smart_decimal>},
    {{"text", nullptr, "print the expression as the workbench writes it back, in place of its value"},
     cmdline::set_flag<&EvalRequest::text>},
    {{"derive", "VAR", "work on the derivative with respect to VAR, x or y (again for each one)", '\0',
      DERIVE_VARIABLES},
     add_derivative<&EvalRequest::derive>},
};

constexpr cmdline::OptionRow<TableRequest> TABLE_OPTIONS[] = {
    {{"table", "EXPR", "print EXPR's value for each row of x or x and y on standard input"},
     cmdline::take_text<&TableRequest::expression>},
};

std::string usage(std::span<const cmdline::OptionName* const> known) {
  return cmdline::usage_text({"calcolith                 the interactive workbench",
                              "calcolith [--eval] EXPR... [--x X] [--y Y] [--times N] [--typeset] [--text] [--smart-decimal]",
                              "calcolith --table EXPR [--smart-decimal] < ROWS",
                              "          [--derive x|y]... before any of these works on the derivative"},
                             known) +
         "\nAn expression that starts with '-' goes after -e, --eval or --.\n";
}

bool is_derive(const cmdline::Given& given) { return std::string_view(given.option->name) == "derive"; }

// --table with the derivatives it works on, if any.
int read_table(const cmdline::ParsedLine& line, TableRequest& table) {
  table.smart_decimal = cmdline::has_option(line, "smart-decimal");
  const auto derivatives = static_cast<std::size_t>(std::count_if(line.options.begin(), line.options.end(), is_derive));
  // One option is --table itself, one may be --smart-decimal, and the rest must be derivatives.
  // With --table E --derive x --derive y there are 3 options against 2 + 1, which passes; adding
  // --typeset makes 4 and is refused.
  if (line.options.size() != derivatives + (table.smart_decimal ? 2u : 1u) || !line.operands.empty())
    return cmdline::report_usage_error(PROGRAM, "option '--table' goes alone or with --derive and --smart-decimal");
  std::string error;
  cmdline::apply_options(TABLE_OPTIONS, line.options, table, error);  // any text is an expression
  // A scratch request, because the --derive setter writes to an EvalRequest; just its derivative
  // list is moved on to the table.
  EvalRequest derived;
  if (!cmdline::apply_options(OPTIONS, line.options, derived, error)) return cmdline::report_usage_error(PROGRAM, error);
  table.derive = std::move(derived.derive);
  return cmdline::GO_ON;
}

// The expressions of --eval, or the one argument that is no option.
int read_eval(const cmdline::ParsedLine& line, EvalRequest& request) {
  const bool eval = cmdline::has_option(line, "eval");
  // An operand is accepted only without --eval, and then just one, so two bare expressions are
  // refused with the last one named.
  if (line.operands.size() > (eval ? 0 : 1))
    return cmdline::report_usage_error(PROGRAM, cmdline::unexpected_argument(line, line.operands.back()));
  // Taking the front option relies on read_command_line having returned already when options and
  // operands are both empty. For --x 3 alone the message names '--x'.
  if (!eval && line.operands.empty())
    return cmdline::report_usage_error(PROGRAM,
                                       std::string("option '--") + line.options.front().option->name + "' needs --eval");
  std::string error;
  if (!cmdline::apply_options(OPTIONS, line.options, request, error)) return cmdline::report_usage_error(PROGRAM, error);
  if (!eval) request.expressions = line.operands;
  return cmdline::GO_ON;
}

}  // namespace

int read_command_line(int argc, const char* const* argv, CommandLine& command) {
  const std::vector<const cmdline::OptionName*> known = cmdline::known_options(OPTIONS, TABLE_OPTIONS);
  const cmdline::ParsedLine line = cmdline::parse_options(argc, argv, known);
  if (const int status = cmdline::answer_common_options(line, PROGRAM, usage(known)); status != cmdline::GO_ON)
    return status;
  // The mode is left as the caller set it, which is Interactive in a fresh CommandLine.
  if (line.options.empty() && line.operands.empty()) return cmdline::GO_ON;
  // Tested before evaluation, so --table together with --eval reaches read_table's count and is
  // refused there.
  if (cmdline::has_option(line, "table")) {
    command.mode = Mode::Table;
    return read_table(line, command.table);
  }
  command.mode = Mode::Eval;
  return read_eval(line, command.request);
}

}  // namespace workbench
