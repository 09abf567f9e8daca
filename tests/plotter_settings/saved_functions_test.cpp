/*
 * Checks the merge that lets two runs share one settings file without losing each other's
 * functions. Entries in the file now that were neither read at start nor held in this run's
 * history count as the other run's. They go after the history entries this run had read at start
 * and before the ones it entered itself.
 */
#include "plotter/settings/saved_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plotter {
namespace {

using Functions = std::vector<std::string>;

// Lists run from oldest to newest, and name labels a failing row.
struct Case {
  const char* name;
  Functions read_at_start, in_file_now, history, written;
};

// Runs A and B start from the file {f}; A saves {f, a} first, then B saves.
const Case CASES[] = {
    {"no one else saved", {"f"}, {"f"}, {"f", "b"}, {"f", "b"}},
    {"the other run's function before this run's own", {"f"}, {"f", "a"}, {"f", "b"}, {"f", "a", "b"}},
    {"a function both entered is kept once, at this run's place", {"f"}, {"f", "b"}, {"f", "b"}, {"f", "b"}},
    {"theirs twice: once, at its newer place", {"f"}, {"f", "a", "c", "a"}, {"f", "b"}, {"f", "c", "a", "b"}},
    {"a repeat of a function this run holds adds nothing", {"f"}, {"f", "f"}, {"f", "b"}, {"f", "b"}},
    {"the file blasted by this run stays so; theirs come back", {"f", "g"}, {"f", "g", "a"}, {"b"}, {"a", "b"}},
    {"entries dropped from the history's oldest end", {"f", "g"}, {"f", "g", "a"}, {"g", "b"}, {"g", "a", "b"}},
    {"a file that was missing", {}, {"a"}, {"b"}, {"a", "b"}},
    {"the other run blasted its history", {"f"}, {"a"}, {"f", "b"}, {"f", "a", "b"}},
    {"the file gone since", {"f"}, {}, {"f", "b"}, {"f", "b"}},
};

TEST(SavedFunctions, OtherRunsFunctionsAreKept) {
  for (const Case& c : CASES)
    EXPECT_EQ(merge_saved_functions(c.read_at_start, c.in_file_now, c.history), c.written) << c.name;
}

}  // namespace
}  // namespace plotter
