// The built-in description read back by ncurses itself, from a private TERMINFO folder.
#include "platform/console/builtin_terminfo.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <term.h>

#include "tests/tools/scratch_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// tigetstr returns null for a missing capability and -1 for a name that is no string capability;
// neither may be read as text.
std::string capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "(absent)";
  return value;
}

TEST(BuiltinTerminfo, NcursesReadsTheCapabilitiesBack) {
  const test_tools::ScratchFolder folder("builtin-terminfo");
  // ncurses looks for an entry in a subfolder named after its first letter.
  fs::create_directories(folder / "t");
  // The unnamed stream closes at the end of this statement, so the entry is on disk before
  // setupterm reads it.
  std::ofstream(folder / "t" / "test-ansi", std::ios::binary) << builtin_terminfo_entry("test-ansi");
  setenv("TERMINFO", folder.path().c_str(), 1);
  int failure = 0;
  // With a place for the error given, setupterm returns on failure instead of ending the program.
  const int result = setupterm("test-ansi", -1, &failure);
  unsetenv("TERMINFO");
  ASSERT_EQ(result, OK) << "setupterm's error " << failure;

  EXPECT_EQ(tigetnum("colors"), 16);
  EXPECT_EQ(tigetnum("pairs"), 256);
  EXPECT_EQ(tigetflag("am"), 1);
  EXPECT_EQ(tigetflag("bce"), 0);
  EXPECT_EQ(capability("rmcup"), "\033[?1049l");
  EXPECT_EQ(capability("cnorm"), "\033[?25h");
  EXPECT_EQ(capability("kcuu1"), "(absent)");
  // cup counts from 0 and the sequence from 1, so 4, 9 becomes 5;10. Colours from 8 up use the
  // bright codes: 90 + 12 - 8 = 94.
  EXPECT_STREQ(tiparm(capability("cup").c_str(), 4, 9), "\033[5;10H");
  EXPECT_STREQ(tiparm(capability("setaf").c_str(), 4), "\033[34m");
  EXPECT_STREQ(tiparm(capability("setaf").c_str(), 12), "\033[94m");
  EXPECT_STREQ(tiparm(capability("setab").c_str(), 1), "\033[41m");

  del_curterm(cur_term);
}

}  // namespace
}  // namespace platform
