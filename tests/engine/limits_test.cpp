// Lines at the edges of what the parser must take: deep nesting, over-long lines,
// memory running out in the middle of a parse, trees too deep for recursion.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/evaluator.h"
#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "engine/parse_node.h"
#include "engine/parser.h"
#include "engine_test_support.h"
#include "tests/tools/prepared_tree.h"

namespace {

// Counts every allocation of this test program; when armed, the next ones fail.
std::atomic<long> allocations_before_failure{-1};
std::atomic<long> live_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  long left = allocations_before_failure.load();
  if (left == 0) throw std::bad_alloc();
  if (left > 0) allocations_before_failure = left - 1;
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  ++live_allocations;
  return block;
}

void operator delete(void* block) noexcept {
  if (!block) return;
  --live_allocations;
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

using engine_test::parse;

class LimitsTest : public ::testing::Test {};

std::string nested(int groups, const std::string& core) {
  return std::string(groups, '(') + core + std::string(groups, ')');
}

TEST_F(LimitsTest, TheDeepestEditorLineParsesFoldsAndEvaluates) {
  const std::unique_ptr<engine::ParseNode> root = test_tools::prepared_tree(nested(126, "x"));  // 253 characters
  ASSERT_NE(root, nullptr);
  double result = 0.0;
  ASSERT_EQ(engine::evaluate_tree(root.get(), 2.5, 0.0, result), 1);
  EXPECT_EQ(result, 2.5);

  EXPECT_EQ(parse(nested(125, "2.5"), {true, engine::Variant::Workbench}).ok, 1);
}

TEST_F(LimitsTest, DeeperNestingIsRefused) {
  engine_test::Parsed p = parse(nested(127, "1"));  // 255 characters: fits the buffer
  EXPECT_EQ(p.ok, 0);
  EXPECT_EQ(p.root, nullptr);
  EXPECT_EQ(p.error, engine::ERR_SYNTAX);
  EXPECT_EQ(p.fault, 126);  // the group one too deep
  EXPECT_EQ(p.line, nested(127, "1"));
}

TEST_F(LimitsTest, LongPrefixChainsParse) {
  engine_test::Parsed p = parse(std::string(253, '-') + "1", {false, engine::Variant::Workbench});
  ASSERT_EQ(p.ok, 1);
  double result = 0.0;
  ASSERT_EQ(engine::evaluate_tree(p.root.get(), 0.0, 0.0, result), 1);
  EXPECT_EQ(result, -1.0);
}

TEST_F(LimitsTest, LineWithoutTerminatorInTheBufferIsRefusedUntouched) {
  std::string text = std::string(299, '1') + "x";
  std::string line = text;
  const engine::ParseResult refused = engine::parse_expression(line.data(), engine_test::WORKBENCH_START);
  EXPECT_EQ(refused.parsed, 0);
  EXPECT_EQ(refused.root, nullptr);
  EXPECT_EQ(refused.error, engine::ERR_SYNTAX);
  EXPECT_EQ(refused.position, engine::LINE_BUFFER_SIZE - 1);
  EXPECT_EQ(line, text);
}

// Every allocation of a parse can fail: each failure is a clean refusal with no tree
// and nothing left allocated, and the first budget that suffices gives the full tree.
TEST_F(LimitsTest, RunningOutOfMemoryRefusesCleanly) {
  const std::string text = "2x+sin(12345678901234567890.75)*lnabs(y)/3.5";
  const std::string expected = engine_test::parsed_shape(text);
  ASSERT_FALSE(expected.empty());

  for (long budget = 0;; ++budget) {
    ASSERT_LT(budget, 10000) << "the parse never succeeded";
    char line[engine::LINE_BUFFER_SIZE] = {};
    text.copy(line, text.size());
    long live_before = live_allocations;
    allocations_before_failure = budget;
    engine::ParseResult result = engine::parse_expression(line, engine_test::WORKBENCH_START);
    allocations_before_failure = -1;
    if (result.parsed) {
      EXPECT_EQ(engine_test::shape(result.root.get()), expected);
      EXPECT_GT(budget, 10);
      break;
    }
    EXPECT_EQ(result.root, nullptr) << budget;
    EXPECT_EQ(result.error, engine::ERR_SYNTAX) << budget;
    EXPECT_EQ(line[result.position], '\0') << budget;
    EXPECT_EQ(live_allocations, live_before) << budget;
  }
}

// Trees far deeper than any line can make still free without recursion, whichever
// side the chain hangs on.
std::unique_ptr<engine::ParseNode> chain(int length, int pattern) {
  auto root = std::make_unique<engine::ParseNode>();
  engine::ParseNode* end = root.get();
  for (int i = 0; i < length; ++i) {
    auto& link = (pattern == 0 || (pattern == 2 && i % 2)) ? end->left : end->right;
    link = std::make_unique<engine::ParseNode>();
    end = link.get();
  }
  return root;
}

TEST_F(LimitsTest, VeryDeepTreesAreReleasedIteratively) {
  for (int pattern : {0, 1, 2}) {
    long live_before = live_allocations;
    std::unique_ptr<engine::ParseNode> freed = chain(300000, pattern);
    engine::free_parse_tree(freed);
    EXPECT_EQ(freed, nullptr);
    std::unique_ptr<engine::ParseNode> destroyed = chain(300000, pattern);
    destroyed.reset();
    EXPECT_EQ(live_allocations, live_before) << pattern;
  }
}

}  // namespace
