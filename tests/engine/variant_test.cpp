/*
 * Checks what changes when the engine is switched between its two programs, and that the token
 * tables match the numbering of the kinds.
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace {

TEST(VariantTest, ProgramsDifferInDisplayNamesSwitchAndLineLength) {
  engine_test::WorkbenchVariant restore;
  const int shape_kinds[] = {engine::KIND_DIV, engine::KIND_POW, engine::KIND_ABS, engine::KIND_SQRT};

  // The switch is 1 before the first change of variant and 0 before the second, so a variant that
  // set it to either value would be noticed.
  engine::smart_decimal = 1;
  engine::set_program_variant(engine::Variant::Plotter);
  EXPECT_EQ(engine::smart_decimal, 1);  // the variant sets nothing else
  EXPECT_EQ(engine::longest_input_line(), 127u);
  for (int kind : shape_kinds) EXPECT_STREQ(engine::display_name(kind), "<none>") << kind;
  EXPECT_STREQ(engine::display_name(engine::KIND_MUL), "?");
  engine_test::Parsed p = engine_test::parse("x/2");
  // A parsed node takes its text from the variant in force, so the same "x/2" shows "/" after the
  // change below.
  EXPECT_EQ(p.root->text, "<none>");

  engine::smart_decimal = 0;
  engine::set_program_variant(engine::Variant::Workbench);
  EXPECT_EQ(engine::smart_decimal, 0);
  EXPECT_EQ(engine::longest_input_line(), 254u);
  const char* workbench_names[] = {"/", "^", "ABS", "SQRT"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(engine::display_name(shape_kinds[i]), workbench_names[i]);
  EXPECT_EQ(engine_test::parse("x/2").root->text, "/");
}

// Source names are the spelling the parser reads and display names the text that nodes carry, so
// pi is "$" there. A kind added or moved without its table entry would shift the names checked
// here.
TEST(TokenTableTest, NamesFollowTheKindNumbering) {
  EXPECT_STREQ(engine::source_name(engine::KIND_COSH), "cosh");
  EXPECT_STREQ(engine::source_name(engine::KIND_FLOOR), "floor");
  EXPECT_STREQ(engine::source_name(engine::KIND_GROUP), "(");
  EXPECT_STREQ(engine::display_name(engine::KIND_PI), "$");
  EXPECT_STREQ(engine::display_name(engine::KIND_X), "X");
  EXPECT_STREQ(engine::display_name(engine::KIND_SIGN), "SIGN");
  EXPECT_STREQ(engine::constant_text(engine::KIND_PI), "3.141592654");
  EXPECT_STREQ(engine::constant_text(engine::KIND_E), "2.718281828");
}

}  // namespace
