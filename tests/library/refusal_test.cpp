// What a refused text says: the programs' error number and message, and where in the
// caller's own text the fault is.
#include <gtest/gtest.h>

#include <string>

#include "library/calcolith.h"

namespace {

struct RefusalCase {
  const char* text;
  int code;
  int position;
  const char* message;
};

const RefusalCase CASES[] = {
    {"x+", CALCOLITH_ERR_SYNTAX, 2, "Syntax Error."},  // the fault is the text's end
    {"x+*y", CALCOLITH_ERR_UNRECOGNIZED_SYMBOL, 2, "Misplaced or Unrecognized Symbol(s)."},
    {"(x+y", CALCOLITH_ERR_UNBALANCED_PARENTHESES, 4, nullptr},
    {"foo(x)", CALCOLITH_ERR_UNRECOGNIZED_SYMBOL, 0, nullptr},
    {"", CALCOLITH_ERR_NO_INPUT, -1, nullptr},
    {"   ", CALCOLITH_ERR_NO_INPUT, -1, nullptr},
    {"1/0+x", CALCOLITH_ERR_PERMANENT_COMPUTING, -1, nullptr},
    // The parser reads 2*x*y+*1: the place is still counted in the text as typed.
    {"2x y +* 1", CALCOLITH_ERR_UNRECOGNIZED_SYMBOL, 6, nullptr},
    // Read without the byte, it would be 23 or 2*x: refused as the command line refuses it.
    {"2\x1b" "3", CALCOLITH_ERR_FOREIGN_BYTE, 1, nullptr},
    {"2*x\xc3\xa9", CALCOLITH_ERR_FOREIGN_BYTE, 3, nullptr},
};

TEST(LibraryRefusal, FillsTheProgramsCodePlaceAndMessage) {
  for (const RefusalCase& c : CASES) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    calcolith_error error{-7, -7, "untouched"};
    EXPECT_EQ(calcolith_compile(c.text, &error), nullptr);
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.position, c.position);
    EXPECT_GT(std::string(error.message).size(), 0u);
    if (c.message) {
      EXPECT_STREQ(error.message, c.message);
    }
  }
}

TEST(LibraryRefusal, TooLongAndNullAreRefusals) {
  calcolith_error error;
  EXPECT_EQ(calcolith_compile(std::string(300, '1').c_str(), &error), nullptr);
  EXPECT_EQ(error.code, CALCOLITH_ERR_TOO_LONG);
  EXPECT_EQ(calcolith_compile(nullptr, &error), nullptr);
  EXPECT_EQ(error.code, CALCOLITH_ERR_NO_INPUT);
  EXPECT_EQ(calcolith_compile("x+", nullptr), nullptr);  // no error asked for
}

TEST(LibraryText, WrittenBackTypesetAndVersion) {
  calcolith_expr* f = calcolith_compile("2x(y+1)", nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(calcolith_text(f), "2*x*(y+1)");
  EXPECT_NE(std::string(calcolith_typeset(f)).find('\n'), std::string::npos);
  calcolith_free(f);
  EXPECT_GT(std::string(calcolith_version()).size(), 0u);
}

// With the handler a decimal is read as a fraction, which the formula shows.
TEST(LibraryText, SmartDecimalIsAnOption) {
  calcolith_expr* plain = calcolith_compile("x*0.75", nullptr);
  calcolith_expr* smart = calcolith_compile_options("x*0.75", CALCOLITH_SMART_DECIMAL, nullptr);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(smart, nullptr);
  EXPECT_NE(std::string(calcolith_typeset(plain)), calcolith_typeset(smart));
  calcolith_free(plain);
  calcolith_free(smart);
}

}  // namespace
