#include "cmdline/options.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cmdline/option_values.h"
#include "cmdline/quoted_text.h"

namespace cmdline {
namespace {

struct Request {
  std::string expression;
  double x = 0;
  bool typeset = false;
  std::vector<std::string> names;
  std::string depth;
};

// A row without a value name is a flag, and '\0' or nothing means no short letter. The text after
// the letter completes the error for a refused value, and the final true makes the value optional.
// Help and version have no row here, yet the parser accepts them and the usage lists them.
constexpr OptionRow<Request> TABLE[] = {
    {{"eval", "EXPR", "evaluate", 'e'}, take_text<&Request::expression>},
    {{"x", "X", "x", '\0', "a number"}, take_real<&Request::x>},
    {{"typeset", nullptr, "typeset", 't'}, set_flag<&Request::typeset>},
    {{"name", "N", "name"}, add_text<&Request::names>},
    {{"solid", "DEPTH", "solid", 's', nullptr, true}, take_text<&Request::depth>},
};

// The parser expects main's argument list, so a program name goes first; without it the first real
// argument would be in the name's place.
ParsedLine parse_line(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "prog");
  return parse_options(static_cast<int>(arguments.size()), arguments.data(), known_options(TABLE));
}

// The options as "name=value" words and the operands as "[operand]", or "!" and the error.
std::string parse(std::vector<const char*> arguments) {
  const ParsedLine line = parse_line(std::move(arguments));
  if (!line.error.empty()) return "!" + line.error;
  std::string words;
  // Options are written before operands wherever they stood, so "x+1 -t - y" gives "typeset= [x+1]
  // [-] [y]". A flag, or an optional value left out, shows as a name with nothing after the equals
  // sign.
  for (const Given& given : line.options)
    words += (words.empty() ? "" : " ") + std::string(given.option->name) + "=" + given.value;
  for (const std::string& operand : line.operands) words += (words.empty() ? "[" : " [") + operand + "]";
  return words;
}

TEST(Options, GoodAndBadCommandLines) {
  struct Case {
    std::vector<const char*> arguments;
    const char* expected;
  };
  // A required value is taken whatever it looks like, an optional one is not. In "--solid=-1
  // --solid -1" the first value is glued on and accepted; the second --solid leaves -1 alone
  // because of its dash, and -1 is then refused as an unknown option.
  const Case cases[] = {
      {{}, ""},
      {{"--eval", "x+1"}, "eval=x+1"},
      {{"--eval=x+1", "--x", "2"}, "eval=x+1 x=2"},
      {{"--eval", "-x^2", "--x", "-3"}, "eval=-x^2 x=-3"},  // values may start with a dash
      {{"--eval", "--typeset"}, "eval=--typeset"},           // the next argument is the value
      {{"--eval=", "--typeset"}, "eval= typeset="},
      {{"--x", "1", "--x", "2"}, "x=1 x=2"},                 // repeated, in order
      {{"--eval=a=b"}, "eval=a=b"},
      {{"--bogus"}, "!unknown option '--bogus'"},
      {{"--bogus=1"}, "!unknown option '--bogus'"},
      {{"--eval"}, "!option '--eval' needs a value"},
      {{"--x", "1", "--eval"}, "!option '--eval' needs a value"},
      {{"--typeset=yes"}, "!option '--typeset' takes no value"},
      {{"-e", "x+1", "-e-x", "-t"}, "eval=x+1 eval=-x typeset="},  // short aliases, glued values
      {{"-h", "-V"}, "help= version="},
      {{"-e"}, "!option '-e' needs a value"},
      {{"-tx"}, "!option '-t' takes no value"},  // flags are not bundled
      {{"-x", "1"}, "!unknown option '-x'"},
      {{"-1+2"}, "!unknown option '-1'"},
      {{"x+1", "-t", "-", "y"}, "typeset= [x+1] [-] [y]"},  // operands in order; "-" is one
      {{"--", "-x", "--typeset"}, "[-x] [--typeset]"},      // nothing after "--" is an option
      {{"--"}, ""},
      {{"--ev", "1"}, "!unknown option '--ev'"},  // no abbreviations
      {{"--help", "--version=1"}, "!option '--version' takes no value"},
      // An optional value is the next argument only when that starts with no dash.
      {{"--solid", "2", "--solid", "--x", "1", "--solid"}, "solid=2 solid= x=1 solid="},
      {{"--solid=-1", "--solid", "-1"}, "!unknown option '-1'"},
      {{"-s", "0.5", "-s", "-t", "-s3"}, "solid=0.5 solid= typeset= solid=3"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(parse(cases[i].arguments), cases[i].expected) << i;
}

TEST(Options, RowsTakeTheirValuesInOrder) {
  // One request serves all three calls below, and what an earlier call set stays until a later one
  // replaces it.
  Request request;
  std::string error;
  ASSERT_TRUE(apply_options(TABLE, parse_line({"--x", "1", "--typeset", "--eval", "x", "--x=2"}).options, request,
                            error));
  EXPECT_EQ(request.expression, "x");
  EXPECT_EQ(request.x, 2);  // the last one given
  EXPECT_TRUE(request.typeset);
  EXPECT_EQ(error, "");

  // Parsing accepts "abc"; the refusal comes from the row. The 3 before it has already been
  // stored, so a failed call can leave the request partly changed.
  EXPECT_FALSE(apply_options(TABLE, parse_line({"--x", "3", "--x", "abc", "--x", "4"}).options, request, error));
  EXPECT_EQ(error, "invalid value 'abc' for '--x'; it takes a number");  // the row names its values
  EXPECT_EQ(request.x, 3);  // nothing after the refused value is taken

  ASSERT_TRUE(apply_options(TABLE, parse_line({"--name", "a", "--name", "b"}).options, request, error));
  EXPECT_EQ(request.names, (std::vector<std::string>{"a", "b"}));  // a repeatable option keeps all
}

// Refused words are quoted short and with their control bytes escaped; after "--" a word
// that looks like an option brings the hint that options go before it.
TEST(Options, RefusalsQuoteShortAndHintAtDashes) {
  EXPECT_EQ(quoted_text("abc"), "'abc'");
  EXPECT_EQ(quoted_text(std::string(40, 'a')), "'" + std::string(40, 'a') + "'");
  EXPECT_EQ(quoted_text(std::string(41, 'a')), "'" + std::string(40, 'a') + "...'");
  EXPECT_EQ(quoted_text(std::string("\0\x1b\r\x7f\xc3\xa9~", 7)), "'\\x00\\x1b\\x0d\\x7f\\xc3\\xa9~'");
  EXPECT_EQ(parse({"--\x1b"}), "!unknown option '--\\x1b'");

  struct Case {
    std::vector<const char*> arguments;
    const char* refused;
    const char* expected;
  };
  const Case cases[] = {
      {{"a", "b"}, "b", "unexpected argument 'b'"},
      {{"--", "a", "b"}, "b", "unexpected argument 'b'"},
      {{"--eval", "--", "b"}, "b", "unexpected argument 'b'"},  // "--" was a value there
      {{"--", "a", "--x", "1"}, "1", "unexpected argument '1' (options go before '--', and '--x' comes after it)"},
      {{"--", "-t", "b"}, "-t", "unexpected argument '-t' (options go before '--')"},
      {{"--x", "1", "--", "-1", "-tx"}, "-tx", "unexpected argument '-tx'"},  // numbers and words with a dash
  };
  for (const Case& c : cases) EXPECT_EQ(unexpected_argument(parse_line(c.arguments), c.refused), c.expected) << c.refused;
}

TEST(Options, UsageListsEveryOptionAlignedHelpAndVersionLast) {
  // The longest entry, "-s, --solid [DEPTH]", sets the column of the descriptions, two spaces
  // after it. Square brackets mark the optional value, and rows without a short letter are
  // indented to keep the long names in line.
  EXPECT_EQ(usage_text({"prog --eval EXPR"}, known_options(TABLE)),
            "Usage:\n  prog --eval EXPR\n\nOptions:\n"
            "  -e, --eval EXPR      evaluate\n"
            "      --x X            x\n"
            "  -t, --typeset        typeset\n"
            "      --name N         name\n"
            "  -s, --solid [DEPTH]  solid\n"
            "  -h, --help           show this help and exit\n"
            "  -V, --version        show the version and exit\n");
}

TEST(OptionValues, NumbersMustBeWhole) {
  double real = -1;
  EXPECT_TRUE(read_real("2.5", real));
  EXPECT_EQ(real, 2.5);
  EXPECT_TRUE(read_real("+1e3", real));
  EXPECT_EQ(real, 1000);
  EXPECT_TRUE(read_real("-0.5", real));
  EXPECT_EQ(real, -0.5);
  for (const char* bad : {"", "2,5", "1x", " 1", "inf", "nan", "1e999", "+-1", "+"})
    EXPECT_FALSE(read_real(bad, real)) << bad;
  EXPECT_EQ(real, -0.5);  // untouched by a refused value
  EXPECT_TRUE(read_real("-inf", real, false));
  EXPECT_EQ(real, -INFINITY);
  EXPECT_TRUE(read_real("nan", real, false));
  EXPECT_FALSE(read_real("1e999", real, false));
  // Written as numbers, though no double holds some: a row of them is no header.
  for (const char* number : {"1", "+2.5", "-inf", "nan", "1e309", "1e-400", ".5"})
    EXPECT_TRUE(written_as_number(number, number + std::strlen(number))) << number;
  for (const char* word : {"", "x", "1x", "1e", "--1", "0x10"})
    EXPECT_FALSE(written_as_number(word, word + std::strlen(word))) << word;

  const std::string row = "+1.5,2";  // a number at the start of a longer text
  EXPECT_EQ(scan_real(row.data(), row.data() + row.size(), real), row.data() + 4);
  EXPECT_EQ(real, 1.5);
  EXPECT_EQ(scan_real(row.data() + 4, row.data() + row.size(), real), nullptr);
}

// Plain decimals take a quicker way than from_chars; the doubles must be the same.
TEST(OptionValues, ScannedDecimalsAreFromCharsDoubles) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  // 9007199254740993 is 2^53 + 1, which no double holds, so it has to be rounded. 1e22 is the
  // largest power of ten that a double holds exactly.
  std::vector<std::string> texts = {"0", "-0", "1.", ".5", "9007199254740993", "123456789012345.6", "0.1e1",
                                    "1.7976931348623157", "-00012.50", "4.35", "1e22", "0.000000000000000000000001"};
  for (int i = 0; i < 20000; ++i) {
    // The loop below runs to whole inclusive, so there are 1 to 16 digits before the point and 0
    // to 17 after it. The longest texts have 33 digits, more than a 64-bit integer can hold.
    const int whole = static_cast<int>(random() % 16), fraction = static_cast<int>(random() % 18);
    std::string text = random() % 2 ? "-" : "";
    for (int d = 0; d <= whole; ++d) text += static_cast<char>('0' + random() % 10);
    if (fraction > 0) text += ".";
    for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + random() % 10);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const char* last = text.data() + text.size();
    double scanned = 0, expected = 0;
    const char* end = scan_real(text.data(), last, scanned);
    const auto [expected_end, error] = std::from_chars(text.data(), last, expected);
    ASSERT_EQ(end, error == std::errc() ? expected_end : nullptr) << text;
    if (end != nullptr) {
      // Comparing bits tells -0 from 0, which == would call equal, and allows no difference in the
      // last place.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(scanned), std::bit_cast<std::uint64_t>(expected)) << text;
    }
  }

  long whole = 0;
  EXPECT_TRUE(read_integer("4", 1, 4, whole));
  EXPECT_EQ(whole, 4);
  // Both limits belong to the range, so 0 and 5 are the nearest refused values. The last text has
  // 20 digits, too many for a long.
  for (const char* bad : {"0", "5", "2.0", "", "abc", "99999999999999999999"})
    EXPECT_FALSE(read_integer(bad, 1, 4, whole)) << bad;
}

}  // namespace
}  // namespace cmdline
