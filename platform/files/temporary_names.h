#pragma once
// Temporary files of a save are named after the file they replace and the process that
// writes them ("Settings.DAT.1234.tmp"), so that one left behind by a killed process can be
// recognised and removed by a later save, or by the next start of the program. A name too
// long to take the ending within a folder's longest name is cut short for it.
#include <string>

namespace platform {

std::string temporary_name(const std::string& folder, const std::string& name);

// Removes the temporaries of name in folder that belong to this user and to a process that
// no longer runs.
void remove_stale_temporaries(const std::string& folder, const std::string& name);

}  // namespace platform
