// A script line prepared in one call, evaluated from many threads, its code pages freed.
#include "engine/prepared_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_error.h"
#include "engine/evaluator.h"
#include "engine_test_support.h"

namespace {

using engine::CompiledKind;
using engine::Variant;

constexpr engine::ParseOptions EXACT{false, Variant::Workbench};

TEST(PreparedLine, ReadyOrRefusedInTheProgramsWords) {
  const struct {
    std::string text;
    engine::ParseOptions options;
    std::uint8_t code;  // 0 and ready when message is empty
    std::size_t position;
    const char* message;
    const char* canonical;
  } cases[] = {
      {"2 X", EXACT, 0, 0, "", "2*x"},
      {"(2", EXACT, engine::ERR_UNBALANCED_PARENTHESES, 2, "Unbalanced Parentheses Error.", "(2"},
      {"3+4qz", EXACT, engine::ERR_UNRECOGNIZED_SYMBOL, 4, "Misplaced or Unrecognized Symbol(s).", "3+4*qz"},
      {"3+4qz", {false, Variant::Plotter}, engine::ERR_UNRECOGNIZED_SYMBOL, 4, "Unrecognized Symbol(s).", "3+4*qz"},
      {"ln(0)+x", EXACT, engine::ERR_PERMANENT_COMPUTING, 7, "Permanent Computing Error.", "ln(0)+x"},
      {"   ", EXACT, engine::ERR_NO_INPUT, 0, "Input Any Valid Expression, Please.", ""},
      {std::string(255, 'x'), EXACT, 0, 254, "the expression is longer than a line (254 characters)", ""},
      {std::string(128, 'x'), {false, Variant::Plotter}, 0, 127,
       "the expression is longer than a line (127 characters)", ""},
  };
  for (const auto& c : cases) {
    const engine::PreparedLine line = engine::prepare_line(c.text.c_str(), c.options);
    EXPECT_EQ(line.ready(), *c.message == '\0') << c.text;
    EXPECT_EQ(line.text, c.canonical) << c.text;
    EXPECT_EQ(line.refusal.code, c.code) << c.text;
    EXPECT_EQ(line.refusal.position, c.position) << c.text;
    EXPECT_EQ(line.refusal.message, c.message) << c.text;
  }
  // The options are the caller's: the same text read exactly or as the workbench's prompt does.
  double exact = 0.0, smart = 0.0;
  ASSERT_EQ(engine::prepare_line("0.0000001", EXACT).compiled->evaluate(0, 0, exact), 1);
  ASSERT_EQ(engine::prepare_line("0.0000001", {true, Variant::Workbench}).compiled->evaluate(0, 0, smart), 1);
  EXPECT_EQ(exact, 1e-7);
  EXPECT_EQ(smart, 0.0);
}

// Eight threads on one compiled expression, each on its own points, in every form: each
// answer is the tree walk's, bit for bit, whatever the others are doing.
TEST(PreparedLine, OneCompiledFormServesManyThreads) {
  const engine::PreparedLine line = engine::prepare_line("sin(x^2+y^2)^2*ln(abs(x-y))/(x+2)", EXACT);
  ASSERT_TRUE(line.ready());
  for (CompiledKind kind : {CompiledKind::Machine, CompiledKind::Program, CompiledKind::Tree}) {
    const auto form = engine::compile_tree(line.root.get(), kind);
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < 20000; ++i) {
          const double x = -3.0 + 0.0003 * i + t, y = 1.0 - 0.0001 * i * t;
          double want = -1.0, got = -1.0;
          const std::int16_t ok = engine::evaluate_tree(line.root.get(), x, y, want);
          if (form->evaluate(x, y, got) != ok || !engine_test::same_answer_bits(got, want)) ++mismatches[t];
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(mismatches[t], 0) << "form " << static_cast<int>(kind) << " thread " << t;
  }
}

// Bytes of the process's executable mappings that belong to no file: generated code only.
long generated_code_bytes() {
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return -1;
  long total = 0;
  char row[512];
  while (std::fgets(row, sizeof row, maps)) {
    unsigned long from = 0, to = 0;
    char perms[5] = {};
    char path[256] = {};
    if (std::sscanf(row, "%lx-%lx %4s %*s %*s %*s %255s", &from, &to, perms, path) >= 3 && perms[2] == 'x' &&
        path[0] == '\0')
      total += static_cast<long>(to - from);
  }
  std::fclose(maps);
  return total;
}

TEST(PreparedLine, CompiledCodeGoesWithItsTree) {
  if (!engine::prepare_line("x", EXACT).compiled ||
      engine::prepare_line("x", EXACT).compiled->kind() != CompiledKind::Machine)
    GTEST_SKIP() << "no machine code on this processor";
  const long before = generated_code_bytes();
  ASSERT_GE(before, 0);
  {
    std::vector<engine::PreparedLine> held;
    for (int i = 0; i < 50; ++i) held.push_back(engine::prepare_line(("x*" + std::to_string(i)).c_str(), EXACT));
    EXPECT_GT(generated_code_bytes(), before);  // the measure sees the pages that are held
  }
  EXPECT_EQ(generated_code_bytes(), before);
  for (int i = 0; i < 20000; ++i) engine::prepare_line("sin(x)*y+3", EXACT);
  EXPECT_EQ(generated_code_bytes(), before);
}

}  // namespace
