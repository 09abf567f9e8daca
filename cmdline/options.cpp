#include "cmdline/options.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace cmdline {
namespace {

const OptionSpec* find(std::span<const OptionSpec> table, const std::string& name) {
  auto it = std::find_if(table.begin(), table.end(),
                         [&](const OptionSpec& spec) { return name == spec.name; });
  return it == table.end() ? nullptr : &*it;
}

// One argument, and the next one when it is the value; false with the error set.
bool take_option(int argc, const char* const* argv, int& at, std::span<const OptionSpec> table,
                 ParsedLine& line) {
  const std::string argument = argv[at];
  if (argument.size() < 3 || argument.compare(0, 2, "--") != 0) {
    line.error = "unexpected argument '" + argument + "'";
    return false;
  }
  const std::size_t equals = argument.find('=');
  const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
  const OptionSpec* spec = find(table, name);
  if (spec == nullptr) {
    line.error = "unknown option '--" + name + "'";
    return false;
  }
  Option option{name, ""};
  if (spec->value_name == nullptr) {
    if (equals != std::string::npos) {
      line.error = "option '--" + name + "' takes no value";
      return false;
    }
  } else if (equals != std::string::npos) {
    option.value = argument.substr(equals + 1);
  } else if (at + 1 < argc) {
    option.value = argv[++at];  // taken as it is, so "--x -1" and "--eval -x^2" work
  } else {
    line.error = "option '--" + name + "' needs a value";
    return false;
  }
  line.options.push_back(std::move(option));
  return true;
}

}  // namespace

ParsedLine parse_options(int argc, const char* const* argv, std::span<const OptionSpec> table) {
  ParsedLine line;
  for (int at = 1; at < argc; ++at) {
    if (!take_option(argc, argv, at, table, line)) {
      line.options.clear();
      return line;
    }
  }
  return line;
}

bool has_option(const ParsedLine& line, const char* name) {
  return std::any_of(line.options.begin(), line.options.end(),
                     [&](const Option& option) { return option.name == name; });
}

std::string usage_text(const std::vector<std::string>& synopsis, std::span<const OptionSpec> table) {
  std::string text = "Usage:\n";
  for (const std::string& form : synopsis) text += "  " + form + "\n";
  text += "\nOptions:\n";
  std::vector<std::string> heads;
  std::size_t widest = 0;
  for (const OptionSpec& spec : table) {
    std::string head = std::string("  --") + spec.name;
    if (spec.value_name != nullptr) head += std::string(" ") + spec.value_name;
    widest = std::max(widest, head.size());
    heads.push_back(std::move(head));
  }
  for (std::size_t i = 0; i < table.size(); ++i)
    text += heads[i] + std::string(widest + 2 - heads[i].size(), ' ') + table[i].help + "\n";
  return text;
}

std::string version_text(const char* program) { return std::string(program) + " " + RELEASE_VERSION; }

int report_usage_error(const char* program, const std::string& error) {
  std::fprintf(stderr, "%s: %s; try '%s --help'\n", program, error.c_str(), program);
  return EXIT_USAGE;
}

int answer_common_options(const ParsedLine& line, const char* program, const std::string& usage) {
  if (!line.error.empty()) return report_usage_error(program, line.error);
  if (has_option(line, "help")) {
    std::fputs(usage.c_str(), stdout);
    return 0;
  }
  if (has_option(line, "version")) {
    std::printf("%s\n", version_text(program).c_str());
    return 0;
  }
  return GO_ON;
}

}  // namespace cmdline
