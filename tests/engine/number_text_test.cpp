/*
 * Checks number reading and writing through the engine's text functions, at the edges of the
 * double and int ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/number_text.h"

namespace {

TEST(NumberTextTest, ReadsTheLongestValidPrefix) {
  // An exponent without digits is dropped, so 2e+ reads as 2, and text with no number reads as 0.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"2.5", 2.5},   {"5.", 5.0},        {".5", 0.5},       {"1.5e2", 150.0}, {"2e", 2.0},
      {"2e+", 2.0},   {"3.5x", 3.5},      {"", 0.0},         {"abc", 0.0},     {"1e400", HUGE_VAL},
      {"1e-400", 0.0}, {"4.9e-324", 4.9e-324}, {"3.141592654", 3.141592654},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::text_to_number(c.text), c.value) << c.text;
}

TEST(NumberTextTest, WritesLikeTheCFormats) {
  char buffer[64];
  // Written as a subtraction because 2147483648 does not fit an int.
  engine::write_integer_text(buffer, -2147483647 - 1);
  EXPECT_STREQ(buffer, "-2147483648");
  engine::write_fixed_text(buffer, 0.0078125);  // a tie: rounds to even, as printf does
  EXPECT_STREQ(buffer, "0.007812");
  engine::write_fixed_text(buffer, 0.9999999);
  EXPECT_STREQ(buffer, "1.000000");
}

}  // namespace
