#include "platform/files/temporary_names.h"

#include <dirent.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace platform {
namespace {

constexpr const char* SUFFIX = ".tmp";
// ".<pid>.tmp" at its longest: a process id has at most 9 digits here.
constexpr std::size_t LONGEST_ENDING = 1 + 9 + 4;

// The part of name the temporary's name begins with: all of it, or as much as leaves room
// for the ending within the longest name a folder holds.
std::string stem_of(const std::string& name) {
  return name.size() + LONGEST_ENDING <= NAME_MAX ? name : name.substr(0, NAME_MAX - LONGEST_ENDING);
}

// The process id in "<stem>.<pid>.tmp"; 0 when entry is not such a name.
pid_t writer_of(const std::string& entry, const std::string& full_name) {
  const std::string suffix = SUFFIX, name = stem_of(full_name);
  if (entry.size() <= name.size() + 1 + suffix.size()) return 0;
  if (entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.') return 0;
  if (entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
  const std::string digits = entry.substr(name.size() + 1, entry.size() - name.size() - 1 - suffix.size());
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::atol(digits.c_str()));
}

// Signal 0 only probes. EPERM means the process exists under another user, so ESRCH alone counts
// as gone.
bool still_runs(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

std::string temporary_name(const std::string& folder, const std::string& name) {
  return folder + "/" + stem_of(name) + "." + std::to_string(getpid()) + SUFFIX;
}

void remove_stale_temporaries(const std::string& folder, const std::string& name) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
  if (!listing) return;
  while (const dirent* entry = readdir(listing.get())) {
    const pid_t pid = writer_of(entry->d_name, name);
    if (pid <= 0 || pid == getpid() || still_runs(pid)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat status;
    // lstat does not follow links, so a symlink with a matching name is left alone.
    if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid())
      unlink(path.c_str());
  }
}

}  // namespace platform
