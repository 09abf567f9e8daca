#pragma once
// The command line of both programs: long options only ("--name value" or "--name=value"),
// every option named in a table with the text --help shows for it. No arguments at all
// leaves the programs interactive; everything else is checked here before anything starts.
#include <span>
#include <string>
#include <vector>

namespace cmdline {

struct OptionSpec {
  const char* name;        // without the leading "--"
  const char* value_name;  // shown in the usage; nullptr for an option without a value
  const char* help;
};

struct Option {
  std::string name;
  std::string value;
};

struct ParsedLine {
  std::vector<Option> options;  // in the order given, repeated ones included
  std::string error;            // empty when the line is well formed
};

// argv[0] is the program; the rest must all be options of the table.
ParsedLine parse_options(int argc, const char* const* argv, std::span<const OptionSpec> table);

bool has_option(const ParsedLine& line, const char* name);

// "Usage:" with the synopsis lines, then one line per option, aligned.
std::string usage_text(const std::vector<std::string>& synopsis, std::span<const OptionSpec> table);

// "<program> <release>", the version --version prints.
std::string version_text(const char* program);

// Exit statuses of the command line, and the answer that lets the program go on.
constexpr int EXIT_USAGE = 2;
constexpr int GO_ON = -1;

// One line on standard error naming the fault, with the pointer to --help; returns EXIT_USAGE.
int report_usage_error(const char* program, const std::string& error);

// What every line is asked first: a fault is named (EXIT_USAGE), --help prints the usage
// and --version the version on standard output (0); GO_ON for any other line.
int answer_common_options(const ParsedLine& line, const char* program, const std::string& usage);

}  // namespace cmdline
