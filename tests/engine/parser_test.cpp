/*
 * Checks what the parser makes of a line: the tree, the line with its implicit multiplication
 * signs written in, the fault position and the error code. Tables of lines cover the grammar,
 * literal values, refusals and the length limit, and trees are compared as the text that shape
 * writes. Because the parser edits the line in place, expected positions count in the lengthened
 * line, not in the one typed. A final test feeds random lines and checks only the rules that hold
 * for both accepted and refused input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine_test_support.h"

using engine_test::parse;
using engine_test::parsed_shape;

namespace {

// One line and its two expected outcomes: 2x must come back as 2*x and give the shape (2*x).
struct ShapeCase {
  const char* line;
  const char* lengthened;  // the line after implicit multiplication
  const char* shape;
};

class ParserTest : public ::testing::Test {
 protected:
  // Read with the Smart Decimal Handler off unless a test asks.
  static constexpr engine::ParseOptions EXACT{false, engine::Variant::Workbench};
  // Hides the parse named by the using declaration above: inside this fixture's tests an
  // unqualified call finds this one first, and so defaults to EXACT instead of WORKBENCH_START.
  static engine_test::Parsed parse(const std::string& text, const engine::ParseOptions& options = EXACT) {
    return engine_test::parse(text, options);
  }
  static std::string parsed_shape(const std::string& text) { return engine_test::parsed_shape(text, EXACT); }
};

// A function without parentheses takes just the next item, so sin2x is sin(2)*x. An e after digits
// is an exponent only if digits follow, with or without a sign: 2e+3 is one literal, while 2e+x is
// 2*e+x. In the shapes a prefix minus appears as -(operand), which is why x-(-y) reads (x--(y)).
TEST_F(ParserTest, BuildsTheTreeOfTheGrammar) {
  const ShapeCase cases[] = {
      // precedence and left associativity at every level
      {"1+2*3", "1+2*3", "(1+(2*3))"},
      {"1-2-3", "1-2-3", "((1-2)-3)"},
      {"8/4/2", "8/4/2", "((8/4)/2)"},
      {"2^3^2", "2^3^2", "((2^3)^2)"},
      {"1+2^3*4", "1+2^3*4", "(1+((2^3)*4))"},
      // a prefix operator takes one prefixed item
      {"-2^2", "-2^2", "(-(2)^2)"},
      {"x^-2", "x^-2", "(x^-(2))"},
      {"--x", "--x", "-(-(x))"},
      {"+x", "+x", "+(x)"},
      {"sin(x)^2", "sin(x)^2", "(sin(x)^2)"},
      {"sinx", "sinx", "sin(x)"},
      {"sin(x)", "sin(x)", "sin(x)"},
      {"lnabs(x^2+y^2)*3/4", "lnabs(x^2+y^2)*3/4", "((ln(abs(((x^2)+(y^2))))*3)/4)"},
      {"x-(-y)", "x-(-y)", "(x--(y))"},
      // longer names win where one begins another; functions before constants
      {"coshx+sinhy", "coshx+sinhy", "(cosh(x)+sinh(y))"},
      {"tanhx-tanx", "tanhx-tanx", "(tanh(x)-tan(x))"},
      {"exp(x)", "exp(x)", "exp(x)"},
      {"expx", "expx", "exp(x)"},
      {"acosx*asinx*atanx", "acosx*asinx*atanx", "((acos(x)*asin(x))*atan(x))"},
      {"ceilx+floorx+signx+sqrtx+logx", "ceilx+floorx+signx+sqrtx+logx",
       "((((ceil(x)+floor(x))+sign(x))+sqrt(x))+log(x))"},
      // implicit multiplication
      {"sin2x", "sin2*x", "(sin(2)*x)"},
      {"ex", "e*x", "(e*x)"},
      {"pix", "pi*x", "(pi*x)"},
      {"xy", "x*y", "(x*y)"},
      {"2x", "2*x", "(2*x)"},
      {"x2", "x*2", "(x*2)"},
      {"2(x+1)", "2*(x+1)", "(2*(x+1))"},
      {"(x-1)(x+1)", "(x-1)*(x+1)", "((x-1)*(x+1))"},
      {"2sin(x)", "2*sin(x)", "(2*sin(x))"},
      {"2.5.3", "2.5*.3", "(2.5*.3)"},
      {"2xy(x)", "2*x*y*(x)", "(((2*x)*y)*x)"},
      // number literals: commas dropped, exponent only with digits
      {"1,000", "1,000", "1000"},
      {"1,000,000.5", "1,000,000.5", "1000000.5"},
      {"5.", "5.", "5."},
      {"007.50", "007.50", "007.50"},
      {"2e3", "2e3", "2e3"},
      {"1.5e-2", "1.5e-2", "1.5e-2"},
      {"2e+3", "2e+3", "2e+3"},
      {"2e", "2*e", "(2*e)"},
      {"2ex", "2*e*x", "((2*e)*x)"},
      {"2e+x", "2*e+x", "((2*e)+x)"},
  };
  for (const ShapeCase& c : cases) {
    engine_test::Parsed p = parse(c.line);
    ASSERT_EQ(p.ok, 1) << c.line;
    EXPECT_EQ(p.line, c.lengthened) << c.line;
    // On success the fault position is the end of the lengthened line: 2x becomes 2*x and reports
    // 3.
    EXPECT_EQ(p.fault, static_cast<long>(p.line.size())) << c.line;
    EXPECT_EQ(engine_test::shape(p.root.get()), c.shape) << c.line;
  }
}

// Literals out of range are not refused: 1e999 becomes infinity and 1e-999 becomes zero. Leading
// zeros do not mean octal, so 0012 is 12.
TEST_F(ParserTest, LiteralValuesAreTheDecimalConversionOfTheirText) {
  const struct {
    const char* line;
    double value;
  } cases[] = {
      {"2e3", 2000.0}, {"1,000", 1000.0}, {".5", 0.5},     {"5.", 5.0},
      {"1.5e-2", 0.015}, {"2.5", 2.5},    {"0012", 12.0},  {"1e999", HUGE_VAL},
      {"1e-999", 0.0},
  };
  for (const auto& c : cases) {
    engine_test::Parsed p = parse(c.line);
    // Must be an ASSERT, since a refused line has no root and the checks below dereference it.
    ASSERT_EQ(p.ok, 1) << c.line;
    EXPECT_EQ(p.root->kind, engine::KIND_VALUE) << c.line;
    EXPECT_EQ(p.root->value, c.value) << c.line;
  }
}

// The flag rises from x through sin and the product to the sum, while the literal 2 and pi stay at
// 0. The texts are checked here because shape ignores the text of operators, functions and
// constants and writes their source names.
TEST_F(ParserTest, NodesCarryVariableFlagsAndDisplayNames) {
  engine_test::Parsed p = parse("2*sin(x)+pi");
  ASSERT_EQ(p.ok, 1);
  const engine::ParseNode& sum = *p.root;
  const engine::ParseNode& product = *sum.left;
  EXPECT_EQ(sum.has_variable, 1);
  EXPECT_EQ(product.text, "?");
  EXPECT_EQ(product.left->has_variable, 0);
  EXPECT_EQ(product.right->text, "SIN");
  EXPECT_EQ(product.right->has_variable, 1);
  EXPECT_EQ(sum.right->text, "$");
  EXPECT_EQ(sum.right->has_variable, 0);
  // The constant already carries its number after parsing, before any folding.
  EXPECT_EQ(sum.right->value, 3.141592654);
}

struct ErrorCase {
  const char* line;
  int error;
  // Offset from 0 in the lengthened line: x# becomes x*#, so the fault is 2 although the # was
  // typed at 1.
  long fault;
  const char* lengthened;
};

TEST_F(ParserTest, RefusesWithCodeAndFaultPosition) {
  const ErrorCase cases[] = {
      {"(2", engine::ERR_UNBALANCED_PARENTHESES, 2, "(2"},
      {"2)", engine::ERR_UNBALANCED_PARENTHESES, 1, "2)"},
      {"(2))", engine::ERR_UNBALANCED_PARENTHESES, 3, "(2))"},
      {"sin(x", engine::ERR_UNBALANCED_PARENTHESES, 5, "sin(x"},
      {"()", engine::ERR_UNRECOGNIZED_SYMBOL, 1, "()"},
      {")", engine::ERR_UNRECOGNIZED_SYMBOL, 0, ")"},
      {"2**3", engine::ERR_UNRECOGNIZED_SYMBOL, 2, "2**3"},
      {"2/*3", engine::ERR_UNRECOGNIZED_SYMBOL, 2, "2/*3"},
      {",5", engine::ERR_UNRECOGNIZED_SYMBOL, 0, ",5"},
      {"SIN(X)", engine::ERR_UNRECOGNIZED_SYMBOL, 0, "SIN(X)"},
      {"2 +3", engine::ERR_UNRECOGNIZED_SYMBOL, 2, "2* +3"},
      {"x#", engine::ERR_UNRECOGNIZED_SYMBOL, 2, "x*#"},
      {"2+", engine::ERR_SYNTAX, 2, "2+"},
      {"sin", engine::ERR_SYNTAX, 3, "sin"},
      {"(", engine::ERR_SYNTAX, 1, "("},
      {"", engine::ERR_SYNTAX, 0, ""},
      {".", engine::ERR_SYNTAX, 1, "."},
      {".x", engine::ERR_SYNTAX, 1, ".*x"},
      {".e5", engine::ERR_SYNTAX, 1, ".*e5"},
      {"x*/y", engine::ERR_UNRECOGNIZED_SYMBOL, 2, "x*/y"},
  };
  for (const ErrorCase& c : cases) {
    engine_test::Parsed p = parse(c.line);
    EXPECT_EQ(p.ok, 0) << c.line;
    EXPECT_EQ(p.root, nullptr) << c.line;
    EXPECT_EQ(p.error, c.error) << c.line;
    EXPECT_EQ(p.fault, c.fault) << c.line;
    // Signs inserted before the refusal stay in the line, as in 2 +3, which comes back as 2* +3.
    EXPECT_EQ(p.line, c.lengthened) << c.line;
  }
}

// A literal of digits, then text that needs signs inserted.
std::string after_digits(std::size_t digits, const std::string& tail) { return std::string(digits, '7') + tail; }

TEST_F(ParserTest, ImplicitMultiplicationStopsAtTheLengthLimit) {
  // Ends at 245 characters, the longest line an inserted sign may produce.
  engine_test::Parsed repaired = parse(after_digits(242, "2x"));  // 244 characters
  EXPECT_EQ(repaired.ok, 1);
  EXPECT_EQ(repaired.line, after_digits(242, "2*x"));

  engine_test::Parsed refused = parse(after_digits(243, "2x"));  // 245 characters
  EXPECT_EQ(refused.ok, 0);
  EXPECT_EQ(refused.error, engine::ERR_SYNTAX);
  // The offset of the x, where the sign would have gone; the line itself comes back unchanged.
  EXPECT_EQ(refused.fault, 244);
  EXPECT_EQ(refused.line, after_digits(243, "2x"));

  // Three signs fit below the limit; the fourth place is reported.
  engine_test::Parsed partly = parse(after_digits(238, "xyxy"));
  // The line grows from 242 to 245 characters with three signs; the last y, at offset 244, would
  // need the fourth.
  EXPECT_EQ(partly.ok, 0);
  EXPECT_EQ(partly.error, engine::ERR_SYNTAX);
  EXPECT_EQ(partly.line, after_digits(238, "*x*y*xy"));
  EXPECT_EQ(partly.fault, 244);
}

}  // namespace

namespace {

// The original line with only "*" signs inserted into it.
bool only_signs_inserted(const std::string& original, const std::string& lengthened) {
  // Counts the characters of the original matched so far. For 2x against 2*x, the 2 matches, the *
  // is passed over as inserted, the x matches, and the count ends at 2. A * typed in the original
  // is matched first, like any other character.
  std::size_t i = 0;
  for (char c : lengthened) {
    if (i < original.size() && c == original[i]) {
      ++i;
    } else if (c != '*') {
      return false;
    }
  }
  // Catches a lengthened line that lost characters from its end, which the loop alone would
  // accept.
  return i == original.size();
}

// Random lines of the language's characters and a few strangers: whatever comes,
// a parse either gives a whole tree with its fault at the end, or no tree with one
// of the parser's codes and a fault inside the line.
TEST_F(ParserTest, RandomLinesKeepTheParseContract) {
  const std::string alphabet = "0123456789.,e+-*/^()xypisncoqrtablgfh#E ";
  // The fixed seed repeats the same lines on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    // Each tenth line may reach 254 characters, which still fits the buffer uncut; the rest stay
    // below 24, where short lines have a better chance of parsing.
    std::size_t length = random() % (round % 10 == 0 ? 255 : 24);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    // The first option alternates from round to round, so the contract is checked with it both on
    // and off.
    engine_test::Parsed p = parse(text, {round % 2 == 1, engine::Variant::Workbench});
    ASSERT_LE(p.line.size(), 255u) << text;
    EXPECT_TRUE(only_signs_inserted(text, p.line)) << text << " -> " << p.line;
    ASSERT_GE(p.fault, 0) << text;
    ASSERT_LE(p.fault, static_cast<long>(p.line.size())) << text;
    if (p.ok) {
      EXPECT_NE(p.root, nullptr) << text;
      EXPECT_EQ(p.fault, static_cast<long>(p.line.size())) << text;
    } else {
      EXPECT_EQ(p.root, nullptr) << text;
      EXPECT_TRUE(p.error == engine::ERR_SYNTAX || p.error == engine::ERR_UNBALANCED_PARENTHESES ||
                  p.error == engine::ERR_UNRECOGNIZED_SYMBOL)
          << text;
    }
  }
}

}  // namespace
