// The compiled forms against the tree walk: every value bit and every "no value" agree,
// over random lines of every kind, deep nesting and lines of the longest length, at points
// that include 0, -0, the infinities, NaN, huge and tiny values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/compiled_tree.h"
#include "engine/evaluator.h"
#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "engine/machine_code.h"
#include "engine/operations.h"
#include "engine/parse_node.h"
#include "engine/register_program.h"
#include "engine/token_kind.h"
#include "engine_test_support.h"
#include "tests/tools/prepared_tree.h"

namespace {

using engine::CompiledKind;
using engine::ParseNode;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
constexpr double SPECIAL[] = {0.0,  -0.0, INF,    -INF,   NAN_, 1e308, -1.7e308, 1e-310,
                              -5e-324, 1.0, -1.0, 2.0, 0.5, -0.5, 3.141592654, 1e-8};
using engine::LONGEST_LINE;

double any_bits(std::mt19937_64& random) {
  const std::uint64_t bits = random();
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Every special value with every other, then random ones: small, of any size, any bits.
std::vector<std::pair<double, double>> points() {
  std::vector<std::pair<double, double>> all;
  for (double x : SPECIAL)
    for (double y : SPECIAL) all.emplace_back(x, y);
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> small(-4.0, 4.0);
  for (int i = 0; i < 8; ++i) all.emplace_back(small(random), small(random));
  for (int i = 0; i < 8; ++i)
    all.emplace_back(std::ldexp(small(random), static_cast<int>(random() % 2000) - 1000), small(random));
  for (int i = 0; i < 8; ++i) all.emplace_back(any_bits(random), any_bits(random));
  return all;
}

// Random lines of the language: every operator, prefix sign, function and constant, with
// the exponent 2 often, since it is the one power computed as a multiplication.
class LineMaker {
 public:
  // Without calls: only what the generated code computes itself (no power but the square,
  // no function but abs and sqrt), which it works two points at a time.
  explicit LineMaker(unsigned seed, bool calls = true) : random_(seed), calls_(calls) {}

  std::string line(int depth) { return term(depth); }

 private:
  std::string term(int depth) {
    if (depth <= 0) return leaf();
    switch (pick(8)) {
      case 0: return leaf();
      case 1: {
        static const char* const OPERATORS[] = {"+", "-", "*", "/", "^"};
        return term(depth - 1) + OPERATORS[pick(calls_ ? 5 : 4)] + term(depth - 1);
      }
      case 2: return term(depth - 1) + "^2";
      case 3: return (pick(2) ? "-" : "+") + term(depth - 1);
      case 4: return "(" + term(depth - 1) + ")";
      default: return std::string(function_name()) + "(" + term(depth - 1) + ")";
    }
  }

  std::string leaf() {
    static const char* const LEAVES[] = {"x", "y", "x", "y", "pi", "e", "2", "0", "1", "0.5", "3", "100", "0.001", "4", "0.25"};
    return LEAVES[pick(15)];
  }

  // Every function of the operation table, a new row included.
  const char* function_name() {
    if (!calls_) return pick(2) ? "abs" : "sqrt";
    static const std::vector<const char*> names = [] {
      std::vector<const char*> all;
      for (const engine::Operation& row : engine::OPERATIONS)
        if (row.syntax == engine::Syntax::Function) all.push_back(row.source_name);
      return all;
    }();
    return names[pick(static_cast<int>(names.size()))];
  }

  int pick(int n) { return static_cast<int>(random_() % n); }
  std::mt19937 random_;
  bool calls_;
};

// Lines whose nesting or length is at the limits.
std::vector<std::string> deep_lines() {
  auto nested = [](const std::string& open, const std::string& inner, const std::string& close) {
    std::string line = inner;
    while (line.size() + open.size() + close.size() <= LONGEST_LINE) line = open + line + close;
    return line;
  };
  auto chain = [](const std::string& unit, const std::string& glue) {
    std::string line = unit;
    while (line.size() + glue.size() + unit.size() <= LONGEST_LINE) line += glue + unit;
    return line;
  };
  // (x+1)*((x+2)*(...)): more values wait at once than there are registers, with and
  // without a call beside them.
  auto waiting = [](const std::string& tail) {
    std::string open, close;
    for (int n = 1; n <= 20; ++n) {
      open += "(x+" + std::to_string(n) + ")*(";
      close += ")";
    }
    return open + "y" + close + tail;
  };
  return {nested("sin(", "x", ")"), nested("-(", "y", ")"), nested("(", "x^2", ")"),
          nested("sqrt(abs(", "x*y", "))"), nested("", "x", "^2"), chain("x*y-x/y", "+"),
          chain("sin(x^2+y^2)", "*"), chain("ln(x)", "-"), chain("x", "/y^"), chain("acos(x/4)", "+asin(y)*"),
          waiting(""), waiting("+sin(y)"), waiting("/ln(y)")};
}

// Prepared as both programs prepare a line.
// Read exactly, as the command line reads it.
std::unique_ptr<ParseNode> prepared(const std::string& text) {
  return test_tools::prepared_tree(text, {false, engine::Variant::Workbench});
}

constexpr double UNTOUCHED = -123.25;

struct Answer {
  std::int16_t ok;
  double value;  // UNTOUCHED where there is none
};

// seed: what result holds before the walk, which a kind without a function leaves as it is.
Answer walked(const ParseNode* root, double x, double y, double seed = UNTOUCHED) {
  double result = seed;
  const std::int16_t ok = engine::evaluate_tree(root, x, y, result);
  return {ok, result};
}

Answer compiled(const engine::CompiledTree& tree, double x, double y) {
  double result = UNTOUCHED;
  const std::int16_t ok = tree.evaluate(x, y, result);
  return {ok, result};
}

class CompiledTreeTest : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv(engine::GENERATOR_SWITCH); }
  void TearDown() override { unsetenv(engine::GENERATOR_SWITCH); }

  // Every fast form against the tree walk at every point, by its single entry, by its
  // repeated one once and three times over and by its array entry (each loop is other code
  // than the single turn): the generated code in the processor's encoding and in the SSE
  // one every x86-64 has, the register program, and the tree walk's own array.
  void expect_agreement(const std::string& text) {
    std::unique_ptr<ParseNode> root = prepared(text);
    if (!root) return;
    ++checked_;
    const auto machine = engine::compile_tree(root.get());
    const auto program = engine::compile_tree(root.get(), CompiledKind::Program);
    ASSERT_EQ(program->kind(), CompiledKind::Program) << text;
    const auto walk = engine::compile_tree(root.get(), CompiledKind::Tree);
    std::vector<Form> forms = {of_tree("compiled", *machine), of_tree("program", *program), of_tree("walk", *walk)};
#if defined(__x86_64__)
    ASSERT_EQ(machine->kind(), CompiledKind::Machine) << text;
    std::shared_ptr<engine::MachineCode> sse =
        engine::generate_machine_code(*engine::lower_tree(root.get()), nullptr, engine::Encoding::Sse);
    ASSERT_NE(sse, nullptr) << text;
    forms.push_back({"sse", [sse](double x, double y) { return sse->single()(nullptr, x, y); },
                     [sse](double x, double y, std::uint32_t times) { return sse->repeated()(nullptr, x, y, times); },
                     [sse](const double* x, std::ptrdiff_t xs, const double* y, std::ptrdiff_t ys, double* out,
                           std::ptrdiff_t os, std::size_t n) { sse->array()(nullptr, x, xs, y, ys, out, os, n); }});
#endif
    std::vector<Answer> wanted;
    for (const auto& [x, y] : points_) {
      const Answer want = wanted.emplace_back(walked(root.get(), x, y));
      for (const Form& form : forms) {
        const std::pair<engine::Evaluation, const char*> runs[] = {
            {form.single(x, y), "single"}, {form.repeated(x, y, 1), "repeated x1"}, {form.repeated(x, y, 3), "repeated x3"}};
        for (const auto& [got, how] : runs) {
          ASSERT_EQ(got.ok, want.ok) << text << " at " << x << ", " << y << " by " << form.name << " " << how;
          if (!got.ok) continue;
          ASSERT_TRUE(engine_test::same_answer_bits(got.value, want.value))
              << text << " at " << x << ", " << y << ": " << got.value << " for " << want.value << " by "
              << form.name << " " << how;
        }
      }
    }
    for (const Form& form : forms) expect_array_agreement(text, form, root.get(), wanted);
  }

  struct Form {
    const char* name;
    std::function<engine::Evaluation(double, double)> single;
    std::function<engine::Evaluation(double, double, std::uint32_t)> repeated;
    std::function<void(const double*, std::ptrdiff_t, const double*, std::ptrdiff_t, double*, std::ptrdiff_t,
                       std::size_t)>
        array;
  };

  // A compiled tree's entries in the generated code's shape; a run without a value must
  // leave the result as it was.
  static Form of_tree(const char* name, const engine::CompiledTree& tree) {
    auto shaped = [](std::int16_t ok, double result) {
      EXPECT_TRUE(ok || result == UNTOUCHED) << "a run without a value wrote its result";
      return engine::Evaluation{result, ok};
    };
    return {name,
            [&tree, shaped](double x, double y) {
              double result = UNTOUCHED;
              const std::int16_t ok = tree.evaluate(x, y, result);
              return shaped(ok, result);
            },
            [&tree, shaped](double x, double y, std::uint32_t times) {
              double result = UNTOUCHED;
              const std::int16_t ok = tree.evaluate_repeatedly(x, y, times, result);
              return shaped(ok, result);
            },
            [&tree](const double* x, std::ptrdiff_t xs, const double* y, std::ptrdiff_t ys, double* out,
                    std::ptrdiff_t os, std::size_t n) { tree.evaluate_array(x, xs, y, ys, out, os, n); }};
  }

  // The points as one array in three layouts: x and y apart, interleaved with the answers
  // written backwards, and the answers written over x; then all but the first (an odd
  // count, and other neighbours), and a scalar x or y (stride 0). None is written for no
  // points.
  void expect_array_agreement(const std::string& text, const Form& form, const ParseNode* root,
                              const std::vector<Answer>& want) const {
    const std::size_t n = points_.size();
    std::vector<double> x(n), y(n), interleaved(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = interleaved[2 * i] = points_[i].first;
      y[i] = interleaved[2 * i + 1] = points_[i].second;
    }
    std::vector<double> apart(n), backwards(n), over_x = x;
    form.array(x.data(), 1, y.data(), 1, apart.data(), 1, n);
    form.array(interleaved.data(), 2, interleaved.data() + 1, 2, backwards.data() + n - 1, -1, n);
    form.array(over_x.data(), 1, y.data(), 1, over_x.data(), 1, n);
    double untouched = UNTOUCHED;
    form.array(x.data(), 1, y.data(), 1, &untouched, 1, 0);
    EXPECT_EQ(untouched, UNTOUCHED) << text << " by " << form.name << ": an empty array wrote";
    for (std::size_t i = 0; i < n; ++i) {
      for (const auto& [got, how] : {std::pair{apart[i], "apart"}, {backwards[n - 1 - i], "interleaved"}, {over_x[i], "over x"}}) {
        const bool agrees = want[i].ok ? engine_test::same_answer_bits(got, want[i].value) : std::isnan(got);
        ASSERT_TRUE(agrees) << text << " at " << points_[i].first << ", " << points_[i].second << ": " << got
                            << " for " << (want[i].ok ? want[i].value : NAN_) << " by " << form.name << " array "
                            << how;
      }
    }
    std::vector<double> odd(n - 1);
    form.array(x.data() + 1, 1, y.data() + 1, 1, odd.data(), 1, n - 1);
    for (std::size_t i = 1; i < n; ++i) expect_array_answer(text, form, want[i], odd[i - 1], points_[i], "odd count");
    for (const std::size_t k : {std::size_t{0}, std::size_t{4}, std::size_t{n - 3}}) {
      std::vector<double> scalar_x(n), scalar_y(n);
      form.array(&x[k], 0, y.data(), 1, scalar_x.data(), 1, n);
      form.array(x.data(), 1, &y[k], 0, scalar_y.data(), 1, n);
      for (std::size_t i = 0; i < n; ++i) {
        const std::pair<double, double> at_x{x[k], y[i]}, at_y{x[i], y[k]};
        expect_array_answer(text, form, walked(root, at_x.first, at_x.second), scalar_x[i], at_x, "scalar x");
        expect_array_answer(text, form, walked(root, at_y.first, at_y.second), scalar_y[i], at_y, "scalar y");
      }
    }
  }

  static void expect_array_answer(const std::string& text, const Form& form, const Answer& want, double got,
                                  std::pair<double, double> at, const char* how) {
    const bool agrees = want.ok ? engine_test::same_answer_bits(got, want.value) : std::isnan(got);
    ASSERT_TRUE(agrees) << text << " at " << at.first << ", " << at.second << ": " << got << " for "
                        << (want.ok ? want.value : NAN_) << " by " << form.name << " array " << how;
  }

  std::vector<std::pair<double, double>> points_ = points();
  int checked_ = 0;
};

TEST_F(CompiledTreeTest, RandomLinesAgreeBitForBit) {
  LineMaker maker(2024);
  for (int i = 0; i < 4000; ++i) {
    std::string text = maker.line(1 + i % 9);
    if (text.size() > LONGEST_LINE) continue;
    expect_agreement(text);
  }
  EXPECT_GT(checked_, 2500);  // most random lines prepare; a broken maker would show here
}

// Lines the generated code works two points at a time, and pairs of which one point only
// has no value (a divisor or a root's operand 0, -0, NaN or negative in one lane).
TEST_F(CompiledTreeTest, LinesWithoutCallsAgreeBitForBit) {
  LineMaker maker(29, false);
  for (int i = 0; i < 1500; ++i) {
    std::string text = maker.line(1 + i % 8);
    if (text.size() > LONGEST_LINE) continue;
    expect_agreement(text);
  }
  for (const char* text : {"1/y", "x/(y-1)", "sqrt(y)", "sqrt(x-y)+1/x", "x+y", "-x*y^2", "abs(y)/sqrt(x)"})
    expect_agreement(text);
  EXPECT_GT(checked_, 1000);
}

TEST_F(CompiledTreeTest, DeepAndLongestLinesAgree) {
  for (const std::string& text : deep_lines()) {
    ASSERT_LE(text.size(), LONGEST_LINE);
    ASSERT_NE(prepared(text), nullptr) << text;
    expect_agreement(text);
  }
}

TEST_F(CompiledTreeTest, TheFailuresOfTheTreeWalk) {
  // The value, or NaN for "no value", each at (x, y) = (0, -1).
  const struct {
    const char* line;
    bool has_value;
  } cases[] = {
      {"1/x", false},     {"1/(x*y)", false}, {"x/0", false},     {"acos(y-1)", false}, {"asin(y)", true},
      {"ln(x)", false},   {"log(y)", false},  {"sqrt(y)", false}, {"sqrt(x)", true},    {"sqrt(-x)", true},
      {"ln(-y)", true},   {"1/y", true},      {"x^2", true},      {"sign(-x)", true},
  };
  for (const auto& c : cases) {
    std::unique_ptr<ParseNode> root = prepared(c.line);
    ASSERT_NE(root, nullptr) << c.line;
    for (CompiledKind kind : {CompiledKind::Machine, CompiledKind::Program}) {
      double result = UNTOUCHED;
      EXPECT_EQ(engine::compile_tree(root.get(), kind)->evaluate(0.0, -1.0, result), c.has_value ? 1 : 0) << c.line;
      if (!c.has_value) {
        EXPECT_EQ(result, UNTOUCHED) << c.line;
      }
    }
    expect_agreement(c.line);
  }
}

// Each row of the table, a new one included, by all three forms: the generator knows them all.
TEST_F(CompiledTreeTest, EveryFunctionOfTheTableIsGenerated) {
  for (const engine::Operation& row : engine::OPERATIONS) {
    if (row.syntax != engine::Syntax::Function) continue;
    const std::string name = row.source_name;
    for (const char* operand : {"x", "x*y-1", "y/4"}) expect_agreement(name + "(" + operand + ")");
  }
}

TEST_F(CompiledTreeTest, TheSwitchKeepsTheGeneratorOff) {
  std::unique_ptr<ParseNode> root = prepared("sin(x)+y");
  setenv(engine::GENERATOR_SWITCH, "off", 1);
  EXPECT_EQ(engine::compile_tree(root.get())->kind(), CompiledKind::Program);
  setenv(engine::GENERATOR_SWITCH, "on", 1);
  EXPECT_NE(engine::compile_tree(root.get())->kind(), CompiledKind::Program);
}

#if defined(__x86_64__)
TEST_F(CompiledTreeTest, TheGeneratedCodeCanBeRead) {
  std::unique_ptr<ParseNode> root = prepared("sqrt(x)+sin(y)");
  std::string listing;
  ASSERT_NE(engine::generate_machine_code(*engine::lower_tree(root.get()), &listing), nullptr);
  EXPECT_NE(listing.find("sqrtsd"), std::string::npos) << listing;  // the root without a call
  EXPECT_NE(listing.find("call"), std::string::npos) << listing;    // the sine from the library

  setenv(engine::GENERATOR_SWITCH, "log", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(engine::compile_tree(root.get())->kind(), CompiledKind::Machine);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), listing);
}
#endif

// Shapes no line parses into are left to the tree walk, never guessed at.
TEST_F(CompiledTreeTest, UnknownShapesAreWalked) {
  auto node = [](int kind) {
    auto n = std::make_unique<ParseNode>();
    n->kind = static_cast<std::int16_t>(kind);
    return n;
  };
  std::unique_ptr<ParseNode> sum = node(engine::KIND_ADD);  // x + (placeholder)
  sum->left = node(engine::KIND_X);
  sum->right = node(engine::KIND_PLACEHOLDER);
  std::unique_ptr<ParseNode> lonely = node(engine::KIND_SIN);  // sin without its operand
  std::unique_ptr<ParseNode> stranger = node(engine::KIND_COUNT);  // a kind no row has
  stranger->left = node(engine::KIND_X);
  std::unique_ptr<ParseNode> group = node(engine::KIND_GROUP);
  group->left = node(engine::KIND_Y);
  for (const ParseNode* root : {sum.get(), lonely.get(), stranger.get()}) {
    const auto compiled_root = engine::compile_tree(root);
    EXPECT_EQ(compiled_root->kind(), CompiledKind::Tree);
    // A kind no row has stores nothing: the walked form answers 0 for it, the value the
    // walk gives such an operand.
    for (const auto& [x, y] : points_) {
      const Answer want = walked(root, x, y, 0.0);
      const Answer got = compiled(*compiled_root, x, y);
      ASSERT_EQ(got.ok, want.ok);
      ASSERT_TRUE(engine_test::same_answer_bits(got.value, want.value));
    }
  }
  EXPECT_NE(engine::compile_tree(group.get())->kind(), CompiledKind::Tree);  // a group is known
}

TEST(RegisterProgramTest, RepeatedPartsAreComputedOnceAndSquaresMultiply) {
  std::unique_ptr<ParseNode> root = prepared("sin(x^2+y^2)^2+sin(x^2+y^2)*x^3");
  ASSERT_NE(root, nullptr);
  const std::optional<engine::RegisterProgram> program = engine::lower_tree(root.get());
  ASSERT_TRUE(program);
  int sines = 0, squares = 0, powers = 0;
  for (const engine::Instruction& in : program->code) {
    sines += in.op == engine::Op::Call && in.kind == engine::KIND_SIN;
    squares += in.op == engine::Op::Square;
    powers += in.op == engine::Op::Pow;
  }
  EXPECT_EQ(sines, 1);
  EXPECT_EQ(squares, 3);  // x^2, y^2 and the sine squared
  EXPECT_EQ(powers, 1);   // x^3 stays a power
}

}  // namespace
