#pragma once
// The command line of both programs: long options ("--name value" or "--name=value"), a
// short alias for some ("-e value", "-evalue", "-h"), and operands: an argument that does not
// start with '-', a lone "-", and everything after "--". A program lists its options as rows,
// each with how it is written, what --help says of it and the reader that takes its value into
// the program's record; the usage is made from the rows. --help (-h) and --version (-V) are the
// command line's own and come last in every usage. No arguments at all leaves the programs
// interactive; everything else is checked here before anything starts.
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace cmdline {

// How an option is written and what --help shows for it.
struct OptionName {
  const char* name;        // without the leading "--"
  const char* value_name;  // shown in the usage; nullptr for an option without a value
  const char* help;
  char short_name = '\0';  // the one-letter alias after a single '-'; none when '\0'
  // The values it takes, named when a value is refused ("40 to 320"); nullptr: not named.
  const char* accepted = nullptr;
  // The value may be left out ("--solid", "--solid 2", "--solid=2"): the next argument is
  // taken only when it starts with no '-'. The usage shows it in brackets.
  bool value_optional = false;
};

// Takes an option's value ("" for an option without one) into the program's record; false
// when the value does not fit. There is no empty reader: a row without one does not compile.
template <class Into>
class OptionReader {
 public:
  using Function = bool (*)(const std::string& value, Into& into);
  constexpr OptionReader(Function read) : read_(read) {}
  OptionReader(std::nullptr_t) = delete;
  bool operator()(const std::string& value, Into& into) const { return read_(value, into); }

 private:
  Function read_;
};

template <class Into>
struct OptionRow {
  OptionName option;
  OptionReader<Into> read;
};

static_assert(!std::is_default_constructible_v<OptionReader<int>>);

// An option as the line gives it.
struct Given {
  const OptionName* option;  // its row's name, in the row's table
  std::string value;
};

constexpr std::size_t NO_DASHES = static_cast<std::size_t>(-1);

struct ParsedLine {
  std::vector<Given> options;         // in the order given, repeated ones included
  std::vector<std::string> operands;  // the arguments that are no options, in order
  std::size_t dashes = NO_DASHES;     // the operands from this one on came after "--"
  std::string error;                  // empty when the line is well formed
};

// --help and --version, after the program's own options.
void add_answered_options(std::vector<const OptionName*>& known);

// Every option a command line knows, in the order --help lists them: the rows of the
// program's tables, then --help and --version.
template <class... Tables>
std::vector<const OptionName*> known_options(const Tables&... tables) {
  std::vector<const OptionName*> known;
  auto add = [&](const auto& rows) {
    for (const auto& row : rows) known.push_back(&row.option);
  };
  (add(tables), ...);
  add_answered_options(known);
  return known;
}

// argv[0] is the program; the rest must be known options or operands.
ParsedLine parse_options(int argc, const char* const* argv, std::span<const OptionName* const> known);

bool has_option(const ParsedLine& line, const char* name);

// The row of rows that gave the option; nullptr when another table's row did.
template <class Rows>
auto row_of(const Rows& rows, const Given& given) -> decltype(&*std::begin(rows)) {
  for (const auto& row : rows)
    if (&row.option == given.option) return &row;
  return nullptr;
}

// "unexpected argument '2'", the error the programs report for an operand they do not take,
// with a hint when a word after "--" looks like an option ("-e", "--x"): options go before it.
std::string unexpected_argument(const ParsedLine& line, const std::string& argument);

// "invalid value 'abc' for '--grid'", the error the programs report for a value, with the
// values the option takes when its row names them: "...; it takes 40 to 320".
std::string invalid_value(const OptionName& option, const std::string& text);

// Takes the option's value by its row; false with the error set when the value does not fit.
template <class Into>
bool apply_option(const OptionRow<Into>& row, const Given& given, Into& into, std::string& error) {
  if (row.read(given.value, into)) return true;
  error = invalid_value(row.option, given.value);
  return false;
}

// Every given option that is a row of rows, in order; false at the first value that does not fit.
template <class Rows, class Into>
bool apply_options(const Rows& rows, std::span<const Given> given, Into& into, std::string& error) {
  for (const Given& option : given)
    if (const auto* row = row_of(rows, option); row != nullptr && !apply_option(*row, option, into, error))
      return false;
  return true;
}

// "Usage:" with the synopsis lines, then one line per option, aligned.
std::string usage_text(const std::vector<std::string>& synopsis, std::span<const OptionName* const> known);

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
