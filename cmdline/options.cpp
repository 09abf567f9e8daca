#include "cmdline/options.h"

#include <algorithm>
#include <cstdio>

#include "cmdline/option_values.h"

namespace cmdline {
namespace {

struct Answered {
  bool help = false;
  bool version = false;
};

constexpr OptionRow<Answered> ANSWERED[] = {
    {{"help", nullptr, "show this help and exit"}, set_flag<&Answered::help>},
    {{"version", nullptr, "show the version and exit"}, set_flag<&Answered::version>},
};

const OptionName* find(std::span<const OptionName* const> known, const std::string& name) {
  auto it = std::find_if(known.begin(), known.end(), [&](const OptionName* option) { return name == option->name; });
  return it == known.end() ? nullptr : *it;
}

// One argument, and the next one when it is the value; false with the error set.
bool take_option(int argc, const char* const* argv, int& at, std::span<const OptionName* const> known,
                 ParsedLine& line) {
  const std::string argument = argv[at];
  if (argument.size() < 3 || argument.compare(0, 2, "--") != 0) {
    line.error = "unexpected argument '" + argument + "'";
    return false;
  }
  const std::size_t equals = argument.find('=');
  const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
  const OptionName* option = find(known, name);
  if (option == nullptr) {
    line.error = "unknown option '--" + name + "'";
    return false;
  }
  Given given{option, ""};
  if (option->value_name == nullptr) {
    if (equals != std::string::npos) {
      line.error = "option '--" + name + "' takes no value";
      return false;
    }
  } else if (equals != std::string::npos) {
    given.value = argument.substr(equals + 1);
  } else if (at + 1 < argc) {
    given.value = argv[++at];  // taken as it is, so "--x -1" and "--eval -x^2" work
  } else {
    line.error = "option '--" + name + "' needs a value";
    return false;
  }
  line.options.push_back(std::move(given));
  return true;
}

}  // namespace

void add_answered_options(std::vector<const OptionName*>& known) {
  for (const OptionRow<Answered>& row : ANSWERED) known.push_back(&row.option);
}

ParsedLine parse_options(int argc, const char* const* argv, std::span<const OptionName* const> known) {
  ParsedLine line;
  for (int at = 1; at < argc; ++at) {
    if (!take_option(argc, argv, at, known, line)) {
      line.options.clear();
      return line;
    }
  }
  return line;
}

bool has_option(const ParsedLine& line, const char* name) {
  return std::any_of(line.options.begin(), line.options.end(),
                     [&](const Given& given) { return std::string(given.option->name) == name; });
}

std::string invalid_value(const std::string& option, const std::string& text) {
  return "invalid value '" + text + "' for '--" + option + "'";
}

std::string usage_text(const std::vector<std::string>& synopsis, std::span<const OptionName* const> known) {
  std::string text = "Usage:\n";
  for (const std::string& form : synopsis) text += "  " + form + "\n";
  text += "\nOptions:\n";
  std::vector<std::string> heads;
  std::size_t widest = 0;
  for (const OptionName* option : known) {
    std::string head = std::string("  --") + option->name;
    if (option->value_name != nullptr) head += std::string(" ") + option->value_name;
    widest = std::max(widest, head.size());
    heads.push_back(std::move(head));
  }
  for (std::size_t i = 0; i < known.size(); ++i)
    text += heads[i] + std::string(widest + 2 - heads[i].size(), ' ') + known[i]->help + "\n";
  return text;
}

std::string version_text(const char* program) { return std::string(program) + " " + RELEASE_VERSION; }

int report_usage_error(const char* program, const std::string& error) {
  std::fprintf(stderr, "%s: %s; try '%s --help'\n", program, error.c_str(), program);
  return EXIT_USAGE;
}

int answer_common_options(const ParsedLine& line, const char* program, const std::string& usage) {
  if (!line.error.empty()) return report_usage_error(program, line.error);
  Answered answered;
  std::string unused;
  apply_options(ANSWERED, line.options, answered, unused);  // a flag takes any value
  if (answered.help) {
    std::fputs(usage.c_str(), stdout);
    return 0;
  }
  if (answered.version) {
    std::printf("%s\n", version_text(program).c_str());
    return 0;
  }
  return GO_ON;
}

}  // namespace cmdline
