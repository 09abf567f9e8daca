// Reading the terminal's answers out of its input, with keys typed in between.
#include <string>

#include <gtest/gtest.h>

#include "platform/terminal/terminal_query.h"

using namespace platform;

namespace {

TEST(TerminalAnswersTest, AnswersAreTakenOutAndKeysLeftOver) {
  // answered is expected just where a whole attributes answer, "\033[?" up to "c", has come in;
  // sixel needs a 4 standing alone among its numbers. The size answer gives the height first:
  // "6;20;10t" is a cell 10 wide and 20 high.
  const struct {
    const char* name;
    std::string input;
    bool answered, sixel, kitty;
    int cell_width, cell_height, registers;
    std::string rest, left;  // keys handed back, bytes still waiting for their end
  } cases[] = {
      {"xterm -ti vt340", "\033[?1;0;16S\033[?63;1;2;4;6;9;15;22c", true, true, false, 0, 0, 16, "", ""},
      {"no sixel", "\033[?62;22c", true, false, false, 0, 0, 0, "", ""},
      {"4 only as part of 42", "\033[?62;42c", true, false, false, 0, 0, 0, "", ""},
      {"registers refused", "\033[?1;3;0S\033[?62;4c", true, true, false, 0, 0, 0, "", ""},
      {"kitty", "\033_Gi=31;OK\033\\\033[6;20;10t\033[?62;c", true, false, true, 10, 20, 0, "", ""},
      {"kitty refused", "\033_Gi=31;ENOTSUPPORTED:x\033\\\033[?62c", true, false, false, 0, 0, 0, "", ""},
      {"keys in between", "a\033[A\033_Gi=31;OK\033\\b\033[?1;2cq", true, false, true, 0, 0, 0, "a\033[Ab" "q", ""},
      {"half an answer", "x\033[?62;4", false, false, false, 0, 0, 0, "x", "\033[?62;4"},
      {"half a kitty answer", "\033_Gi=31;O", false, false, false, 0, 0, 0, "", "\033_Gi=31;O"},
      {"a lone escape waits", "\033", false, false, false, 0, 0, 0, "", "\033"},
      {"other escapes are keys", "\033OP\033x", false, false, false, 0, 0, 0, "\033OP\033x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // bytes is both input and output: finished answers and keys are removed from it, and an
    // unfinished sequence stays for the next read.
    std::string bytes = c.input, rest;
    TerminalAnswers answers;
    take_terminal_answers(bytes, answers, rest);
    EXPECT_EQ(answers.answered, c.answered);
    EXPECT_EQ(answers.sixel, c.sixel);
    EXPECT_EQ(answers.kitty, c.kitty);
    EXPECT_EQ(answers.cell_width, c.cell_width);
    EXPECT_EQ(answers.cell_height, c.cell_height);
    EXPECT_EQ(answers.colour_registers, c.registers);
    EXPECT_EQ(rest, c.rest);
    EXPECT_EQ(bytes, c.left);
  }
}

TEST(TerminalAnswersTest, AnAnswerSplitAcrossReadsIsPutTogether) {
  const std::string whole = "\033_Gi=31;OK\033\\\033[?62;4c";
  // Both parts hold at least one byte. Cut at 1, the first read is a lone escape, which must wait
  // and not be handed back as a key. Cut at 12, it is exactly the kitty answer, so the second call
  // must add to answers without clearing kitty.
  for (std::size_t cut = 1; cut < whole.size(); ++cut) {
    std::string bytes = whole.substr(0, cut), rest;
    TerminalAnswers answers;
    take_terminal_answers(bytes, answers, rest);
    // The new bytes go behind what the first call left, the way a reader has to keep its buffer
    // between reads.
    bytes += whole.substr(cut);
    take_terminal_answers(bytes, answers, rest);
    EXPECT_TRUE(answers.answered && answers.sixel && answers.kitty) << cut;
    EXPECT_EQ(rest, "") << cut;
  }
}

}  // namespace
