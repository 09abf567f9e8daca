#include "plotter/settings/saved_functions.h"

#include <algorithm>
#include <map>
#include <set>

namespace plotter {
namespace {

using Functions = std::vector<std::string>;

// What now holds beyond before, counting repeats, in now's order.
Functions added_since(const Functions& before, const Functions& now) {
  std::map<std::string, int> unmatched;
  for (const std::string& text : before) ++unmatched[text];
  Functions added;
  for (const std::string& text : now)
    if (unmatched[text] > 0) --unmatched[text];
    else added.push_back(text);
  return added;
}

// The history begins with the entries the file gave, less any the history dropped when
// memory ran short (its oldest) or "blast" cleared: the longest end of read_at_start that
// the history begins with.
std::size_t entries_from_file(const Functions& read_at_start, const Functions& history) {
  for (std::size_t dropped = 0; dropped < read_at_start.size(); ++dropped) {
    const std::size_t kept = read_at_start.size() - dropped;
    if (kept <= history.size() && std::equal(read_at_start.begin() + static_cast<long>(dropped),
                                             read_at_start.end(), history.begin()))
      return kept;
  }
  return 0;
}

}  // namespace

Functions merge_saved_functions(const Functions& read_at_start, const Functions& in_file_now,
                                const Functions& history) {
  const Functions added = added_since(read_at_start, in_file_now);
  // From the newest back, so that a function given twice keeps its later place.
  std::set<std::string> kept(history.begin(), history.end());
  Functions theirs;
  for (auto text = added.rbegin(); text != added.rend(); ++text)
    if (kept.insert(*text).second) theirs.push_back(*text);
  std::reverse(theirs.begin(), theirs.end());
  const auto own = history.begin() + static_cast<long>(entries_from_file(read_at_start, history));
  Functions merged(history.begin(), own);
  merged.insert(merged.end(), theirs.begin(), theirs.end());
  merged.insert(merged.end(), own, history.end());
  return merged;
}

}  // namespace plotter
