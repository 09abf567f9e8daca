#pragma once
// The functions a save writes when other runs saved Settings.DAT since this run read it:
// theirs are kept with this run's own, so that the last run to leave loses none of them.
#include <string>
#include <vector>

namespace plotter {

// The list to write, oldest first: this run's history, with the functions the file holds now
// but did not hold when the run read it put in after the run's entries from the file and
// before those it entered itself (which are the newest). A function of theirs already in
// the list, or given twice, is kept once, at its newest place.
std::vector<std::string> merge_saved_functions(const std::vector<std::string>& read_at_start,
                                               const std::vector<std::string>& in_file_now,
                                               const std::vector<std::string>& history);

}  // namespace plotter
