/*
 * Pins what differs between the two variants, namely display names and the longest input line, and
 * spot-checks the token tables they share.
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace {

TEST(VariantTest, ProgramsDifferInDisplayNamesSwitchAndLineLength) {
  // Same order as workbench_names below, because the loop pairs the two arrays by index.
  const int shape_kinds[] = {engine::KIND_DIV, engine::KIND_POW, engine::KIND_ABS, engine::KIND_SQRT};
  constexpr auto P = engine::Variant::Plotter;
  constexpr auto W = engine::Variant::Workbench;

  EXPECT_EQ(engine::longest_input_line(P), 127u);
  for (int kind : shape_kinds) EXPECT_STREQ(engine::display_name(kind, P), "<none>") << kind;
  EXPECT_STREQ(engine::display_name(engine::KIND_MUL, P), "?");
  // A parsed node carries its variant's display name as text, so the same x/2 reads differently in
  // each program.
  EXPECT_EQ(engine_test::parse("x/2", {true, P}).root->text, "<none>");
  // The switch is the caller's alone: the plotter's line reads 2.5 as a fraction when asked.
  EXPECT_EQ(engine_test::shape(engine_test::parse("2.5", {true, P}).root.get()), "(2+(1/2))");

  EXPECT_EQ(engine::longest_input_line(W), 254u);
  const char* workbench_names[] = {"/", "^", "ABS", "SQRT"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(engine::display_name(shape_kinds[i], W), workbench_names[i]);
  EXPECT_EQ(engine_test::parse("x/2", {false, W}).root->text, "/");
}

// Samples entries spread over the tables, so a name out of step with its kind shows up. Source and
// display names differ on purpose, as with X, and the constants are kept as text with nine
// decimals.
TEST(TokenTableTest, NamesFollowTheKindNumbering) {
  EXPECT_STREQ(engine::source_name(engine::KIND_COSH), "cosh");
  EXPECT_STREQ(engine::source_name(engine::KIND_FLOOR), "floor");
  EXPECT_STREQ(engine::source_name(engine::KIND_GROUP), "(");
  EXPECT_STREQ(engine::display_name(engine::KIND_PI, engine::Variant::Workbench), "$");
  EXPECT_STREQ(engine::display_name(engine::KIND_X, engine::Variant::Workbench), "X");
  EXPECT_STREQ(engine::display_name(engine::KIND_SIGN, engine::Variant::Workbench), "SIGN");
  EXPECT_STREQ(engine::constant_text(engine::KIND_PI), "3.141592654");
  EXPECT_STREQ(engine::constant_text(engine::KIND_E), "2.718281828");
}

}  // namespace
