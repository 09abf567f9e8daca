/*
 * Splits a command line into recognised options and plain operands, and words the messages about
 * it. parse_options walks the arguments and hands each option to take_long or take_short, which
 * look it up in the caller's table and append it to the ParsedLine or set its error.
 * answer_common_options then turns that result into an exit status or GO_ON. The table must
 * already hold the rows from add_answered_options when parsing starts, or --help and --version are
 * refused as unknown.
 */
#include "cmdline/options.h"

#include <algorithm>
#include <cstdio>

#include "cmdline/option_values.h"
#include "cmdline/quoted_text.h"

namespace cmdline {
namespace {

struct Answered {
  bool help = false;
  bool version = false;
};

constexpr OptionRow<Answered> ANSWERED[] = {
    {{"help", nullptr, "show this help and exit", 'h'}, set_flag<&Answered::help>},
    {{"version", nullptr, "show the version and exit", 'V'}, set_flag<&Answered::version>},
};

// Linear search where the first matching row wins, so of two rows with the same name or letter the
// later one is never found.
template <class Matches>
const OptionName* find(std::span<const OptionName* const> known, Matches matches) {
  auto it = std::find_if(known.begin(), known.end(), matches);
  return it == known.end() ? nullptr : *it;
}

// Whether the argument after at is the value of option, which takes one.
bool value_follows(const OptionName& option, int argc, const char* const* argv, int at) {
  // A required value takes the next argument whatever it looks like, even "--", which then does
  // not end the options. An optional one leaves anything that starts with '-' alone, so a value of
  // -1 has to be joined on, as in "--name=-1". An empty argument does count as a value.
  return at + 1 < argc && (!option.value_optional || argv[at + 1][0] != '-');
}

// "--name" or "--name=value", and the next argument when it is the value; false with the error set.
bool take_long(int argc, const char* const* argv, int& at, std::span<const OptionName* const> known,
               ParsedLine& line) {
  const std::string argument = argv[at];
  const std::size_t equals = argument.find('=');
  // The first '=' splits the argument, so a value may contain more of them: in "--eval=x=1" equals
  // is 6, the name is the 4 characters from index 2 and the value is "x=1".
  const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
  const OptionName* option = find(known, [&](const OptionName* row) { return name == row->name; });
  if (option == nullptr) {
    line.error = "unknown option " + quoted_text("--" + name);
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
  } else if (value_follows(*option, argc, argv, at)) {
    // Moving at, which is the caller's loop index, keeps the value from being parsed again as an
    // argument of its own.
    given.value = argv[++at];  // taken as it is, so "--x -1" and "--eval -x^2" work
  } else if (!option->value_optional) {
    line.error = "option '--" + name + "' needs a value";
    return false;
  }
  line.options.push_back(std::move(given));
  return true;
}

// "-e value", "-evalue" or "-h"; false with the error set. Flags are not bundled: "-hV" is refused.
bool take_short(int argc, const char* const* argv, int& at, std::span<const OptionName* const> known,
                ParsedLine& line) {
  const std::string argument = argv[at];
  const char letter = argument[1];
  // Rows without a letter hold '\0' and cannot match here, because parse_options sends only
  // arguments of at least two characters.
  const OptionName* option = find(known, [&](const OptionName* row) { return row->short_name == letter; });
  const std::string label = argument.substr(0, 2);
  if (option == nullptr) {
    line.error = "unknown option " + quoted_text(label);
    return false;
  }
  // Everything after the letter is the value, an '=' included: "-e=5" gives "=5", unlike the long
  // form.
  Given given{option, argument.substr(2)};
  if (option->value_name == nullptr && !given.value.empty()) {
    line.error = "option '" + label + "' takes no value";
    return false;
  }
  if (option->value_name != nullptr && given.value.empty()) {
    if (value_follows(*option, argc, argv, at)) given.value = argv[++at];
    else if (!option->value_optional) {
      line.error = "option '" + label + "' needs a value";
      return false;
    }
  }
  line.options.push_back(std::move(given));
  return true;
}

}  // namespace

// The pointers lead into a static table and stay valid for the whole run. Adding them can
// reallocate the vector, so make the span for parse_options afterwards.
void add_answered_options(std::vector<const OptionName*>& known) {
  for (const OptionRow<Answered>& row : ANSWERED) known.push_back(&row.option);
}

ParsedLine parse_options(int argc, const char* const* argv, std::span<const OptionName* const> known) {
  ParsedLine line;
  for (int at = 1; at < argc; ++at) {
    const std::string argument = argv[at];
    bool taken = true;
    if (argument == "--") {
      // Records where the operands after "--" begin: for "a -- -x b" dashes is 1 and the operands
      // are a, -x, b.
      line.dashes = line.operands.size();
      line.operands.insert(line.operands.end(), argv + at + 1, argv + argc);
      break;
    }
    if (argument.size() < 2 || argument[0] != '-')
      line.operands.push_back(argument);  // "-" too: the standard input, where a program reads one
    else if (argument[1] == '-')
      taken = take_long(argc, argv, at, known, line);
    else
      taken = take_short(argc, argv, at, known, line);
    if (!taken) {
      // After an error no half-read line is left behind: the caller gets the error with empty
      // lists, so has_option answers false for every name.
      line.options.clear();
      line.operands.clear();
      return line;
    }
  }
  return line;
}

bool has_option(const ParsedLine& line, const char* name) {
  return std::any_of(line.options.begin(), line.options.end(),
                     [&](const Given& given) { return std::string(given.option->name) == name; });
}

namespace {

// "-e" or "--x...": what a user means as an option and wrote where none is read.
bool looks_like_option(const std::string& word) {
  // Numbers and formulas such as "-1" or "-x^2" do not count, since they are ordinary operands
  // after "--".
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (word.size() == 2) return word[0] == '-' && letter(word[1]);
  return word.size() > 2 && word[0] == '-' && word[1] == '-' && letter(word[2]);
}

}  // namespace

std::string unexpected_argument(const ParsedLine& line, const std::string& argument) {
  std::string error = "unexpected argument " + quoted_text(argument);
  if (line.dashes == NO_DASHES) return error;
  // Operands before the "--" are skipped, as the hint is about options written too late.
  const auto option = std::find_if(line.operands.begin() + static_cast<std::ptrdiff_t>(line.dashes),
                                   line.operands.end(), looks_like_option);
  if (option == line.operands.end()) return error;
  error += " (options go before '--'";
  return error + (*option == argument ? ")" : ", and " + quoted_text(*option) + " comes after it)");
  return error;
}

std::string invalid_value(const OptionName& option, const std::string& text) {
  std::string error = "invalid value " + quoted_text(text) + " for '--" + option.name + "'";
  if (option.accepted != nullptr) error += std::string("; it takes ") + option.accepted;
  return error;
}

std::string usage_text(const std::vector<std::string>& synopsis, std::span<const OptionName* const> known) {
  std::string text = "Usage:\n";
  for (const std::string& form : synopsis) text += "  " + form + "\n";
  text += "\nOptions:\n";
  std::vector<std::string> heads;
  std::size_t widest = 0;
  for (const OptionName* option : known) {
    // Both beginnings are 8 characters wide, so long names line up with or without a letter.
    std::string head = option->short_name == '\0' ? "      --" : std::string("  -") + option->short_name + ", --";
    head += option->name;
    if (option->value_name != nullptr)
      head += option->value_optional ? std::string(" [") + option->value_name + "]" : std::string(" ") + option->value_name;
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

// A parse error comes before everything else, and help wins when both flags are given. Any result
// but GO_ON is the exit status, with the output already written.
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
