// Number answers and number output, whatever the user's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/tools/console_testing.h"
#include "workbench/number_scan.h"
#include "workbench/number_questions.h"

namespace workbench_test {
namespace {

// Checks how typed answers become numbers, how a result is printed when the locale writes a
// decimal comma, and which variables a line is found to name. Both scan functions return whether a
// number was read and store it through a reference, which keeps its old value when they return
// false.
struct CountCase {
  const char* typed;
  bool read;
  std::uint32_t count;
};

class CountAnswer : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountAnswer, ReadsLikeAThirtyTwoBitUnsignedLong) {
  // A start value that no case types, so that 77 afterwards shows the count was left alone.
  std::uint32_t count = 77;
  EXPECT_EQ(workbench::scan_count(GetParam().typed, count), GetParam().read);
  EXPECT_EQ(count, GetParam().count);
}

// A minus sign negates modulo 2 to the 32nd, so -4294967295 gives 1, while a number too large is
// held at 4294967295 instead of wrapping.
INSTANTIATE_TEST_SUITE_P(Workbench, CountAnswer,
                         ::testing::Values(CountCase{"1000", true, 1000},
                                           CountCase{"  7", true, 7},
                                           CountCase{"+5", true, 5},
                                           CountCase{"12abc", true, 12},            // the rest is dropped
                                           CountCase{"-1", true, 4294967295u},      // wraps round
                                           CountCase{"-4294967295", true, 1},
                                           CountCase{"4294967295", true, 4294967295u},
                                           CountCase{"99999999999999999999999", true, 4294967295u},
                                           CountCase{"", false, 77},
                                           CountCase{"abc", false, 77},
                                           CountCase{"-", false, 77},
                                           CountCase{"- 3", false, 77}));

// Restores the C locale whatever the test did.
class GermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(GermanLocale, ReadsAndPrintsADecimalPoint) {
  double value = 0.0;
  // The German locale's decimal sign is a comma, so a scan that followed it would stop at the
  // point and read 2.
  ASSERT_TRUE(workbench::scan_real(" 2.5", value));
  EXPECT_EQ(value, 2.5);
  ASSERT_TRUE(workbench::scan_real("-1e3x", value));
  EXPECT_EQ(value, -1000.0);
  value = 4.0;
  EXPECT_FALSE(workbench::scan_real("abc", value));
  EXPECT_FALSE(workbench::scan_real("", value));
  EXPECT_EQ(value, 4.0);

  platform::console_open_scripted("");
  platform::console_printf("Result: %lf.", 2.5);
  EXPECT_EQ(platform::console_transcript(), "Result: 2.500000.");
}

// The x inside exp does not count, but the search goes on behind it: exp(1)+x names x, and expexp
// does not.
TEST(VariableQuestions, LookForXOutsideExpAndForYAnywhere) {
  struct Case {
    const char* line;
    bool x, y;
  } cases[] = {{"exp(1)", false, false}, {"exp(x)", true, false}, {"2*y", false, true},
               {"x*y", true, true},      {"expexp", false, false}, {"exp(1)+x", true, false},
               {"xpi", true, false},     {"2*exp(1)*xpi", true, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(workbench::line_names_x(c.line), c.x) << c.line;
    EXPECT_EQ(workbench::line_names_y(c.line), c.y) << c.line;
  }
}

}  // namespace
}  // namespace workbench_test
