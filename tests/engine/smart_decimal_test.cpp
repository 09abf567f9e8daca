/*
 * Checks how decimal literals turn into an integer plus a reduced fraction, first through the
 * parser and then through the helpers that do the arithmetic. The parser cases show which literals
 * are split and which stay whole, and that a split one folds back to its value. The last test
 * repeats the work under a decimal comma locale, where number texts must still use points.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "engine/fold_constants.h"
#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "engine/smart_decimal.h"
#include "engine/token_kind.h"
#include "engine_test_support.h"

using engine_test::parse;
using engine_test::parsed_shape;

namespace {

class SmartDecimalTest : public ::testing::Test {
 protected:
  static constexpr engine::ParseOptions EXACT{false, engine::Variant::Workbench};
};

TEST_F(SmartDecimalTest, DecimalLiteralsBecomeIntegerPlusFraction) {
  // The fraction is rounded to six decimals before it is reduced. So 0.1234567 becomes
  // 123457/1000000, 0.0000001 vanishes, and 2.9999999 rounds its fraction up to a whole 1, giving
  // 2+1. A zero integer part is dropped, as in 3/4 for 0.75.
  const struct {
    const char* line;
    const char* shape;
  } cases[] = {
      {"2.5", "(2+(1/2))"},
      {"0.75", "(3/4)"},
      {".5", "(1/2)"},
      {"1,000.25", "(1000+(1/4))"},
      {"3.14159", "(3+(14159/100000))"},
      {"1.0", "1"},
      {"5.", "5"},
      {"0.0", "0"},
      {"0.0000001", "0"},
      {"2.0000001", "2"},
      {"2.9999999", "(2+1)"},
      {"0.9999999", "1"},
      {"0.1234567", "(123457/1000000)"},
      {"0.333333", "(333333/1000000)"},
      {"2147483647.5", "(2147483647+(1/2))"},
      {"2.5x", "((2+(1/2))*x)"},
      // an exponent keeps the literal whole; an "e" without digits does only until
      // the retry has put a "*" between the literal and the constant
      {"1.5e2", "1.5e2"},
      {"2.5e-3", "2.5e-3"},
      {"2.5e", "((2+(1/2))*e)"},
      // no integer text for an integer part beyond 32 bits: the literal stays whole
      {"2147483648.5", "2147483648.5"},
      {"12", "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed_shape(c.line), c.shape) << c.line;
}

TEST_F(SmartDecimalTest, SubtreeIsConstantAndFoldsBackToTheValue) {
  engine_test::Parsed p = parse("3.14159");
  ASSERT_EQ(p.ok, 1);
  EXPECT_EQ(p.root->has_variable, 0);
  EXPECT_EQ(p.root->right->kind, engine::KIND_DIV);
  EXPECT_EQ(p.root->right->left->kind, engine::KIND_VALUE);
  engine_test::hand_over_texts(p.root.get());
  ASSERT_EQ(engine::fold_constants(p.root), 1);
  EXPECT_EQ(p.root->kind, engine::KIND_VALUE);
  EXPECT_EQ(p.root->left, nullptr);
  // The value is now computed as 3+14159/100000, so the comparison allows for rounding in the last
  // bits.
  EXPECT_DOUBLE_EQ(p.root->value, 3.14159);
}

TEST_F(SmartDecimalTest, OffLeavesEveryLiteralOneNode) {
  EXPECT_EQ(parsed_shape("2.5+.75", EXACT), "(2.5+.75)");
}

struct Fraction {
  std::string integer, numerator, denominator, working;
};

// Copies the text first because decimal_to_fraction overwrites its input; the fourth field returns
// what is left in that buffer. The text must fit LINE_BUFFER_SIZE including its terminator.
Fraction fraction_of(const char* text) {
  char literal[engine::LINE_BUFFER_SIZE];
  std::strcpy(literal, text);
  char i[64], n[64], d[64];
  engine::decimal_to_fraction(literal, i, n, d);
  return {i, n, d, literal};
}

TEST_F(SmartDecimalTest, DecimalToFractionTexts) {
  // 0.0625 is 625/10000, and dividing both by their common divisor 625 gives 1/16.
  Fraction f = fraction_of("12.0625");
  EXPECT_EQ(f.integer, "12");
  EXPECT_EQ(f.numerator, "1");
  EXPECT_EQ(f.denominator, "16");
  EXPECT_EQ(f.working, "0.0625");  // the fraction as "%lf" wrote it, trailing zeros gone

  Fraction whole = fraction_of("7.");
  EXPECT_EQ(whole.integer, "7");
  EXPECT_EQ(whole.numerator, "0");
  EXPECT_EQ(whole.denominator, "1");
}

TEST(GcdTest, EuclidWithZeroOperands) {
  // A zero operand yields the other one, and two zeros yield 0, a divisor that callers cannot
  // divide by.
  const struct {
    std::int32_t a, b, gcd;
  } cases[] = {{0, 5, 5}, {5, 0, 5}, {12, 18, 6}, {18, 12, 6}, {17, 5, 1}, {9000000, 1125, 1125}, {0, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(engine::gcd(c.a, c.b), c.gcd) << c.a << "," << c.b;
}

TEST(ReduceFractionTest, DividesByTheCommonDivisor) {
  // 45/90 shares 45 and becomes 1/2; 0/9 shares 9 and becomes 0/1. For 0/0 the common divisor is
  // 0, and the pair must come back unchanged.
  const struct {
    std::int32_t n, d, reduced_n, reduced_d;
  } cases[] = {{45, 90, 1, 2}, {0, 9, 0, 1}, {3, 7, 3, 7}, {9, 9, 1, 1}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    std::int32_t n = c.n, d = c.d;
    engine::reduce_fraction(n, d);
    EXPECT_EQ(n, c.reduced_n) << c.n << "/" << c.d;
    EXPECT_EQ(d, c.reduced_d) << c.n << "/" << c.d;
  }
}

// The locale belongs to the whole process, so it is put back in a destructor, which also runs when
// a failed ASSERT leaves the test early.
struct CLocaleAfterwards {
  ~CLocaleAfterwards() { std::setlocale(LC_ALL, "C"); }
};

// A user whose locale writes a decimal comma still types and sees points.
TEST_F(SmartDecimalTest, NumberTextIgnoresADecimalCommaLocale) {
  CLocaleAfterwards restore;
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 locale missing";
  // Without a comma in force the checks below would pass without proving anything.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  Fraction f = fraction_of("0.1234567");
  EXPECT_EQ(f.numerator, "123457");
  EXPECT_EQ(f.denominator, "1000000");
  EXPECT_EQ(f.working, "0.123457");
  EXPECT_EQ(parsed_shape("2.5"), "(2+(1/2))");

  engine_test::Parsed p = parse("2.5+pi", EXACT);
  ASSERT_EQ(p.ok, 1);
  EXPECT_EQ(p.root->left->value, 2.5);
  // Reading the constant's text with a comma locale would stop at the point and give 3.
  EXPECT_EQ(p.root->right->value, 3.141592654);
}

}  // namespace
