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

  // The list read as the settings writer reads it, checking the links both ways.
  std::vector<std::string> entries() {
    std::vector<std::string> texts;
    const HistoryEntry* previous = nullptr;
    for (const HistoryEntry* e = history.first.get(); e != history.end; e = e->next.get()) {
      EXPECT_EQ(e->prev, previous);
      texts.push_back(e->text);
      previous = e;
    }
    EXPECT_EQ(history.end->prev, history.last);
    EXPECT_EQ(history.last, previous);
    EXPECT_EQ(history.end->next, nullptr);
    return texts;
  }
};

TEST_F(HistoryTest, ANewHistoryHasNothingToBrowse) {
  EXPECT_EQ(back(), "<1>");
  EXPECT_EQ(forward(), "<1>");
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(history.cursor, history.end);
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
  EXPECT_EQ(history.cursor, history.end);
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
  EXPECT_EQ(history.last, nullptr);
  EXPECT_EQ(history.first.get(), history.end);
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

TEST_F(HistoryTest, OutOfMemoryDropsTheOldestEntriesFirst) {
  add({"a", "b", "c", "d"});
  back();
  back();
  testing_memory::fail_allocations(2);
  EXPECT_EQ(history_add(history, "e"), 0);
  EXPECT_EQ(testing_memory::failed_allocations(), 2);
  EXPECT_EQ(entries(), (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_EQ(back(), "e");
}

TEST_F(HistoryTest, OutOfMemoryForTheTextAlsoDropsTheOldest) {
  const std::string long_text(200, 'x');  // too long to be kept inside the string itself
  add({"a", "b"});
  testing_memory::fail_allocations(1, 1);  // the entry is allocated, its text is not
  EXPECT_EQ(history_add(history, long_text.c_str()), 0);
  EXPECT_EQ(testing_memory::failed_allocations(), 1);
  EXPECT_EQ(entries(), (std::vector<std::string>{"b", long_text}));
}

TEST_F(HistoryTest, ATextThatNeverFitsLeavesNothingBehind) {
  const std::string long_text(200, 'x');
  add({"a", "b"});
  testing_memory::fail_allocations(-1, 1);
  EXPECT_EQ(history_add(history, long_text.c_str()), 1);
  testing_memory::allocations_succeed_again();
  EXPECT_TRUE(entries().empty());
}

TEST_F(HistoryTest, WhenEvenAnEmptyListCannotTakeTheTextNothingIsAdded) {
  add({"a", "b"});
  testing_memory::fail_allocations(-1);
  EXPECT_EQ(history_add(history, "c"), 1);
  testing_memory::allocations_succeed_again();
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(history.cursor, history.end);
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
