#include "platform/files/file_replace.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "files_fixture.h"
#include "platform/files/file_calls.h"
#include "tests/tools/scratch_folder.h"

namespace platform {
namespace {

using testing::mode_of;
using testing::read_file;
using testing::write_file;
namespace fs = std::filesystem;

constexpr uid_t NOBODY = 65534;
constexpr gid_t NOGROUP = 65534;

// The seam's record of one run: every call in order, and the one to fail (or -1).
std::vector<FileCall> calls;
int fail_at = -1;
int fail_with = EIO;
std::function<void(FileCall)> on_call;

int recording_hook(FileCall call) {
  calls.push_back(call);
  if (on_call) on_call(call);
  return static_cast<int>(calls.size()) - 1 == fail_at ? fail_with : 0;
}

class FileReplaceTest : public testing::FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    calls.clear();
    fail_at = -1;
    fail_with = EIO;
    on_call = nullptr;
    set_file_fault_hook(recording_hook);
  }
  void TearDown() override {
    set_file_fault_hook(nullptr);
    FilesTest::TearDown();
  }

  bool replace(const std::string& name, LinkRule links = LinkRule::Through) {
    return replace_file(at(name).c_str(), NEW_TEXT, links);
  }

  static constexpr const char* NEW_TEXT = "new text\r\n";
};

// One way a save finds its folder; `changed` is the file the new text must reach.
struct Scene {
  const char* name;
  LinkRule links;
  std::function<void(FileReplaceTest&)> set_up;
  const char* changed;
};

const Scene SCENES[] = {
    {"a file replaced", LinkRule::Through,
     [](FileReplaceTest& t) {
       write_file(t.at("Settings.DAT"), "old");
       chmod(t.at("Settings.DAT").c_str(), 0640);
     },
     "Settings.DAT"},
    {"a new file", LinkRule::Through, [](FileReplaceTest&) {}, "Settings.DAT"},
    {"a link written through", LinkRule::Through,
     [](FileReplaceTest& t) {
       write_file(t.at("target"), "old");
       fs::create_symlink("target", t.at("Settings.DAT"));
     },
     "target"},
    {"a link replaced", LinkRule::Replace,
     [](FileReplaceTest& t) {
       write_file(t.at("victim"), "old");
       fs::create_symlink("victim", t.at("Settings.DAT"));
     },
     "Settings.DAT"},
};

// What the folder holds: names, texts (links as "-> target") and modes.
std::map<std::string, std::string> state_of(const fs::path& folder) {
  std::map<std::string, std::string> state;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path& path = entry.path();
    state[path.filename()] = fs::is_symlink(path) ? "-> " + fs::read_symlink(path).string()
                                                  : read_file(path) + " " + std::to_string(mode_of(path));
  }
  return state;
}

// Every call of a save fails in turn: the folder is then exactly as it was (old file, mode,
// link, and no temporary file), except when only the folder's sync after the rename failed:
// the new file is complete, and the save counts.
TEST_F(FileReplaceTest, EveryCallFailsInTurn) {
  for (const Scene& scene : SCENES) {
    SCOPED_TRACE(scene.name);
    test_tools::fresh_folder(folder_);
    scene.set_up(*this);
    calls.clear();
    ASSERT_TRUE(replace("Settings.DAT", scene.links));
    const std::vector<FileCall> all = calls;
    ASSERT_GE(all.size(), 6u);
    for (int failing = 0; failing < static_cast<int>(all.size()); ++failing) {
      SCOPED_TRACE(failing);
      test_tools::fresh_folder(folder_);
      scene.set_up(*this);
      const auto before = state_of(folder_);
      calls.clear();
      fail_at = failing;
      const bool saved = replace("Settings.DAT", scene.links);
      fail_at = -1;
      if (all[failing] == FileCall::SyncFolder) {
        EXPECT_TRUE(saved);
        EXPECT_EQ(read_file(at(scene.changed)), NEW_TEXT);
      } else {
        EXPECT_FALSE(saved);
        EXPECT_EQ(state_of(folder_), before);
      }
    }
  }
}

// A full disk shows as a short write before the error: nothing partial stays.
TEST_F(FileReplaceTest, FullDiskKeepsTheOldFile) {
  write_file(at("shot.BMP"), "old picture");
  fail_with = ENOSPC;
  on_call = [](FileCall call) { fail_at = call == FileCall::Write ? static_cast<int>(calls.size()) - 1 : -1; };
  const std::string big(300 * 1024, 'x');
  EXPECT_FALSE(replace_file(at("shot.BMP").c_str(), big, LinkRule::Replace));
  EXPECT_EQ(names(), std::set<std::string>{"shot.BMP"});
  EXPECT_EQ(read_file(at("shot.BMP")), "old picture");
}

// A folder that takes no new file: the file itself is rewritten, keeping its inode and mode;
// a failure on that way leaves no temporary file either.
TEST_F(FileReplaceTest, RefusedTemporaryRewritesInPlace) {
  const std::string long_old(100, 'o');
  auto set_up = [&] {
    write_file(at("Settings.DAT"), long_old);
    chmod(at("Settings.DAT").c_str(), 0600);
  };
  set_up();
  struct stat before {};
  stat(at("Settings.DAT").c_str(), &before);
  fail_at = 0;
  fail_with = EACCES;
  ASSERT_TRUE(replace("Settings.DAT"));
  EXPECT_EQ(read_file(at("Settings.DAT")), NEW_TEXT);  // the longer old text is cut off
  EXPECT_EQ(mode_of(at("Settings.DAT")), 0600u);
  struct stat after {};
  stat(at("Settings.DAT").c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(names(), std::set<std::string>{"Settings.DAT"});

  const std::size_t in_place_calls = calls.size();
  for (std::size_t failing = 1; failing < in_place_calls; ++failing) {
    SCOPED_TRACE(failing);
    set_up();
    calls.clear();
    on_call = [failing](FileCall) {
      const int index = static_cast<int>(calls.size()) - 1;
      fail_with = index == 0 ? EACCES : EIO;
      fail_at = index == 0 || index == static_cast<int>(failing) ? index : -1;
    };
    EXPECT_FALSE(replace("Settings.DAT"));
    EXPECT_EQ(names(), std::set<std::string>{"Settings.DAT"});
  }
}

// Permissions the user gave the file stay; a file no one may write is left alone.
TEST_F(FileReplaceTest, ModesAreKept) {
  struct Case { mode_t before; bool saved; };
  for (const Case c : {Case{0600, true}, Case{0640, true}, Case{0755, true}, Case{0444, false}}) {
    SCOPED_TRACE(c.before);
    write_file(at("Settings.DAT"), "old");
    chmod(at("Settings.DAT").c_str(), c.before);
    EXPECT_EQ(replace("Settings.DAT"), c.saved);
    EXPECT_EQ(mode_of(at("Settings.DAT")), c.before);
    EXPECT_EQ(read_file(at("Settings.DAT")), c.saved ? NEW_TEXT : "old");
    chmod(at("Settings.DAT").c_str(), 0600);
  }
  const mode_t mask = umask(022);
  ASSERT_TRUE(replace("fresh"));
  umask(mask);
  EXPECT_EQ(mode_of(at("fresh")), 0644u);
}

TEST_F(FileReplaceTest, OnlyRegularFilesAreReplaced) {
  fs::create_directory(at("Settings.DAT"));
  ASSERT_EQ(mkfifo(at("fifo").c_str(), 0644), 0);
  EXPECT_FALSE(replace("Settings.DAT"));
  EXPECT_FALSE(replace("fifo"));
  EXPECT_TRUE(fs::is_directory(at("Settings.DAT")));
  EXPECT_TRUE(fs::is_fifo(at("fifo")));
  EXPECT_EQ(names(), (std::set<std::string>{"Settings.DAT", "fifo"}));
}

// Links: the user's own is followed (its target keeps its mode), one of another user's is
// replaced as the kernel's protected-symlinks rule would refuse to follow it in a shared
// folder, and a link that leads nowhere is replaced.
TEST_F(FileReplaceTest, LinkRules) {
  write_file(at("target"), "old");
  chmod(at("target").c_str(), 0600);
  fs::create_symlink("target", at("own"));
  ASSERT_TRUE(replace("own"));
  EXPECT_TRUE(fs::is_symlink(at("own")));
  EXPECT_EQ(read_file(at("target")), NEW_TEXT);
  EXPECT_EQ(mode_of(at("target")), 0600u);

  write_file(at("target"), "old");
  ASSERT_TRUE(replace("own", LinkRule::Replace));
  EXPECT_FALSE(fs::is_symlink(at("own")));
  EXPECT_EQ(read_file(at("target")), "old");

  fs::create_symlink("nowhere/at/all", at("dangling"));
  ASSERT_TRUE(replace("dangling"));
  EXPECT_EQ(read_file(at("dangling")), NEW_TEXT);

  fs::create_symlink("target", at("foreign"));
  if (lchown(at("foreign").c_str(), NOBODY, NOGROUP) != 0) GTEST_SKIP() << "cannot give a link to another user";
  ASSERT_TRUE(replace("foreign"));
  EXPECT_FALSE(fs::is_symlink(at("foreign")));
  EXPECT_EQ(read_file(at("foreign")), NEW_TEXT);
  EXPECT_EQ(read_file(at("target")), "old");
}

// A temporary file of a process that no longer runs goes with the next save; one of a
// running process, or of another file, stays.
TEST_F(FileReplaceTest, StaleTemporariesAreRemoved) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = "Settings.DAT." + std::to_string(gone) + ".tmp";
  const std::string alive = "Settings.DAT." + std::to_string(getppid()) + ".tmp";
  for (const std::string& name : {dead, alive, std::string("other.DAT.") + std::to_string(gone) + ".tmp"})
    write_file(at(name), "left behind");
  ASSERT_TRUE(replace("Settings.DAT"));
  EXPECT_EQ(names(), (std::set<std::string>{"Settings.DAT", alive,
                                            "other.DAT." + std::to_string(gone) + ".tmp"}));
}

// Names up to the longest a folder holds are saved: the temporary's name is cut to fit, and
// a stale one of that shape still goes with the next save.
TEST_F(FileReplaceTest, LongestNamesAreReplaced) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  for (std::size_t length : {240u, 246u, 255u}) {
    SCOPED_TRACE(length);
    test_tools::fresh_folder(folder_);
    const std::string name(length, 'n');
    const std::string stale = name.substr(0, 255 - 14) + "." + std::to_string(gone) + ".tmp";
    if (length > 241) write_file(at(stale), "left behind");
    ASSERT_TRUE(replace(name)) << std::strerror(errno);
    EXPECT_EQ(read_file(at(name)), NEW_TEXT);
    EXPECT_EQ(names(), std::set<std::string>{name});
  }
}

// An ending signal in the middle of a save removes the temporary file and then ends the
// program as that signal does; one that was ignored stays ignored and the save completes.
TEST_F(FileReplaceTest, EndingSignalDuringASave) {
  struct Case { int signal_number; bool ignored; };
  for (const Case c : {Case{SIGTERM, false}, Case{SIGHUP, false}, Case{SIGINT, false}, Case{SIGHUP, true}}) {
    SCOPED_TRACE(c.signal_number);
    write_file(at("Settings.DAT"), "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (c.ignored) signal(c.signal_number, SIG_IGN);
      on_call = [&](FileCall call) {
        if (call == FileCall::Write) raise(c.signal_number);
      };
      _exit(replace("Settings.DAT") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(names(), std::set<std::string>{"Settings.DAT"});
    if (c.ignored) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(read_file(at("Settings.DAT")), NEW_TEXT);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), c.signal_number);
      EXPECT_EQ(read_file(at("Settings.DAT")), "old");
    }
  }
}

// Real permissions: a file the user may write in a folder the user may not. Root passes
// every permission check, so that part runs as nobody.
TEST_F(FileReplaceTest, WritableFileInAReadOnlyFolder) {
  set_file_fault_hook(nullptr);
  write_file(at("Settings.DAT"), "old");
  chmod(at("Settings.DAT").c_str(), 0666);
  chmod(folder_.c_str(), 0555);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(NOGROUP) != 0 || setuid(NOBODY) != 0)) _exit(77);
    if (access(at("Settings.DAT").c_str(), W_OK) != 0) _exit(77);  // no way in for nobody
    _exit(replace("Settings.DAT") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no unprivileged user can reach the folder";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(at("Settings.DAT")), NEW_TEXT);
  EXPECT_EQ(names(), std::set<std::string>{"Settings.DAT"});
}

}  // namespace
}  // namespace platform
