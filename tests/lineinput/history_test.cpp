#include "lineinput/history.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/line_limits.h"
#include "tests/lineinput/failing_allocator.h"

namespace lineinput {
namespace {

struct HistoryTest : ::testing::Test {
  ExpressionHistory history;
  char out[engine::LINE_BUFFER_SIZE] = "untouched";

  void SetUp() override { ASSERT_EQ(history_create(history), 0); }
  void TearDown() override {
    testing_memory::allocations_succeed_again();
    history_destroy(history);
  }

  void add(std::initializer_list<const char*> texts) {
    for (const char* text : texts) ASSERT_EQ(history_add(history, text), 0);
  }
  std::string back() { return history_back(history, out) == 0 ? std::string(out) : "<1>"; }
  std::string forward() { return history_forward(history, out) == 0 ? std::string(out) : "<1>"; }

  // The list read as the settings writer reads it.
  std::vector<std::string> entries() {
    EXPECT_LE(history.cursor, history.entries.size());
    return {history.entries.begin(), history.entries.end()};
  }
};

TEST_F(HistoryTest, ANewHistoryHasNothingToBrowse) {
  EXPECT_EQ(back(), "<1>");
  EXPECT_EQ(forward(), "<1>");
  EXPECT_STREQ(out, "untouched");
  EXPECT_TRUE(history.cursor_at_end());
  EXPECT_TRUE(entries().empty());
}

TEST_F(HistoryTest, BrowsingBackAndForward) {
  add({"x+1", "x+2"});
  EXPECT_EQ(back(), "x+2");
  EXPECT_EQ(back(), "x+1");
  EXPECT_EQ(back(), "<1>");
  EXPECT_STREQ(out, "x+1");
  EXPECT_EQ(forward(), "x+2");
  EXPECT_EQ(forward(), "");  // the end marker
  EXPECT_EQ(forward(), "<1>");
  EXPECT_EQ(back(), "x+2");
}

TEST_F(HistoryTest, AddingPutsTheCursorBackOnTheEndMarker) {
  add({"x+1", "x+2"});
  back();
  back();
  add({"x+3"});
  EXPECT_EQ(back(), "x+3");
  EXPECT_EQ(entries(), (std::vector<std::string>{"x+1", "x+2", "x+3"}));
}

TEST_F(HistoryTest, RecordingSkipsARepeatOfTheNewestButMovesTheCursor) {
  add({"x+1", "x+2"});
  back();
  back();
  EXPECT_EQ(history_record(history, "x+2"), 0);
  EXPECT_TRUE(history.cursor_at_end());
  EXPECT_EQ(entries().size(), 2u);
  EXPECT_EQ(history_record(history, "x+1"), 0);
  EXPECT_EQ(history_record(history, "X+1"), 0);  // case counts
  EXPECT_EQ(entries(), (std::vector<std::string>{"x+1", "x+2", "x+1", "X+1"}));
}

TEST_F(HistoryTest, ClearLeavesAUsableEmptyList) {
  add({"a", "b", "c"});
  back();
  history_clear(history);
  EXPECT_EQ(back(), "<1>");
  EXPECT_TRUE(history.entries.empty());
  add({"d"});
  EXPECT_EQ(back(), "d");
  EXPECT_EQ(entries(), std::vector<std::string>{"d"});
}

TEST_F(HistoryTest, TextsAreCopied) {
  char text[] = "sin(x)";
  add({text});
  text[0] = 'c';
  EXPECT_EQ(back(), "sin(x)");
}

// Long enough that its copy needs memory of its own (not kept inside the string).
const std::string LONG_TEXT(200, 'x');

TEST_F(HistoryTest, OutOfMemoryDropsTheOldestEntriesFirst) {
  add({"a", "b", "c", "d"});
  back();
  back();
  testing_memory::fail_allocations(2);
  EXPECT_EQ(history_add(history, LONG_TEXT.c_str()), 0);
  EXPECT_EQ(testing_memory::failed_allocations(), 2);
  EXPECT_EQ(entries(), (std::vector<std::string>{"c", "d", LONG_TEXT}));
  EXPECT_EQ(back(), LONG_TEXT);
}

// The entries after the oldest move down one place; the cursor stays on its entry, or
// goes to the end when its entry is the one dropped.
TEST_F(HistoryTest, DroppingTheOldestKeepsTheCursorOnItsEntry) {
  add({"a", "b", "c"});
  back();
  back();
  history_drop_oldest(history);
  EXPECT_EQ(back(), "<1>");
  EXPECT_EQ(forward(), "c");
  back();
  history_drop_oldest(history);
  EXPECT_TRUE(history.cursor_at_end());
  EXPECT_EQ(back(), "c");
  EXPECT_EQ(entries(), std::vector<std::string>{"c"});
}

TEST_F(HistoryTest, WhenEvenAnEmptyListCannotTakeTheTextNothingIsAdded) {
  add({"a", "b"});
  testing_memory::fail_allocations(-1);
  EXPECT_EQ(history_add(history, LONG_TEXT.c_str()), 1);
  testing_memory::allocations_succeed_again();
  EXPECT_TRUE(entries().empty());
  EXPECT_TRUE(history.cursor_at_end());
  EXPECT_EQ(history_add(history, "d"), 0);
  EXPECT_EQ(entries(), std::vector<std::string>{"d"});
}

TEST_F(HistoryTest, CopiesOutAtMostTheLongestText) {
  const std::string too_long(300, 'y');
  add({too_long.c_str()});
  EXPECT_EQ(back(), std::string(engine::LONGEST_LINE, 'y'));
}

// A program may leave without history_destroy (end of input, a failed graphics mode): the
// history must still be released without one nested destructor per entry.
TEST(HistoryRelease, AHugeHistoryEndsWithoutDestroy) {
  auto history = std::make_unique<ExpressionHistory>();
  ASSERT_EQ(history_create(*history), 0);
  for (int i = 0; i < 600000; ++i) ASSERT_EQ(history_add(*history, "x"), 0);
  history.reset();
}

}  // namespace
}  // namespace lineinput
