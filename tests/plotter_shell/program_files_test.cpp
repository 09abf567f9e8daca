// The program itself among hostile files: a huge history, links where its files go, modes
// it must keep, files that are not files, a full disk and too little memory. Each run is
// the built program on its stream front end in a folder of its own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_format.h"
#include "shell_fixture.h"
#include "tests/tools/program_runs.h"

namespace plotter::testing {
namespace {

using test_tools::ProgramCall;
using test_tools::ProgramRun;
using test_tools::run_program;

const std::string PROGRAM = std::string(TEST_BINARY_DIR) + "/bin/surflux";
const std::string SHOT_KEY = "\xc3\xa9";  // é, the key code 130
const std::string PLOT = "sin(x*y)\r" + accept_settings();

constexpr uid_t NOBODY = 65534;
// A file as the program writes it, with the default settings and one expression.
std::string old_file() {
  return settings_file_text(default_settings(), {"cos(x)"});
}
const std::string OLD_FILE = old_file();

class ProgramFilesTest : public ShellTest {
 protected:
  ProgramRun run_surflux_program(const std::string& input) { return run_program({PROGRAM, {}, input}); }

  // Every name in the folder but the runner's own files.
  std::set<std::string> names(const fs::path& folder) const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename();
      if (name.rfind("run_", 0) != 0) found.insert(name);
    }
    return found;
  }
};

// Leaving with a history of 600,000 entries, both ways that skip the save: the input
// ending, and a graphics mode that cannot be set with the save question answered n.
TEST_F(ProgramFilesTest, HugeHistoryEndsCleanly) {
  std::string lines;
  for (int i = 0; i < 600000; ++i) lines += "Fn=x\r\n";
  lines += OLD_FILE;
  write_file("Settings.DAT", lines);
  const ProgramRun ended = run_surflux_program("x+\r");
  EXPECT_EQ(ended.status, 3) << ended.err;
  setenv("GFX_DISPLAY", "no-such-display", 1);
  const ProgramRun failed = run_surflux_program("x\r" + accept_settings() + answer("n"));
  EXPECT_EQ(failed.status, 1) << failed.err;
}

// A shot.BMP link planted in the folder is replaced by the picture; its target is untouched.
TEST_F(ProgramFilesTest, ScreenshotReplacesALink) {
  write_file("precious", "the user's own file");
  fs::create_symlink("precious", "shot.BMP");
  EXPECT_EQ(run_surflux_program(PLOT + SHOT_KEY + "q" + "quit\r\r").status, 0);
  EXPECT_EQ(read_file("precious"), "the user's own file");
  EXPECT_FALSE(fs::is_symlink("shot.BMP"));
  EXPECT_EQ(fs::file_size("shot.BMP"), 481078u);
}

// The save keeps a private file private and leaves a read-only file alone, with its message
// and the exit status of a failed save.
TEST_F(ProgramFilesTest, SaveKeepsTheModes) {
  struct Case { mode_t mode; bool saved; };
  for (const Case c : {Case{0600, true}, Case{0444, false}}) {
    SCOPED_TRACE(c.mode);
    write_file("Settings.DAT", OLD_FILE);
    chmod("Settings.DAT", c.mode);
    const ProgramRun run = run_surflux_program(PLOT + "q" + "quit\r" + answer("y"));
    EXPECT_EQ(run.status, c.saved ? 0 : 1);
    EXPECT_EQ(run.out.find(" Settings correctly saved.") != std::string::npos, c.saved);
    EXPECT_EQ(run.out.find("Error while creating/replacing file \"Settings.DAT\".") != std::string::npos, !c.saved);
    struct stat status {};
    stat("Settings.DAT", &status);
    EXPECT_EQ(status.st_mode & 07777, c.mode);
    EXPECT_EQ(read_file("Settings.DAT").find("Fn=sin(x*y)") != std::string::npos, c.saved);
    chmod("Settings.DAT", 0600);
    fs::remove("Settings.DAT");
  }
}

// The program started in the current folder on the input, not waited for; its output goes
// to run_<name>.out.
pid_t start_surflux(const std::string& input, const std::string& name) {
  write_file("run_" + name + ".in", input);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(("run_" + name + ".in").c_str(), "rb", stdin) ||
        !std::freopen(("run_" + name + ".out").c_str(), "wb", stdout))
      _exit(126);
    setenv("GFX_DISPLAY", "none", 1);
    execl(PROGRAM.c_str(), "surflux", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// A save waiting for the lock sleeps between its tries; nothing else in a run on a file
// of keys sleeps.
bool sleeps(pid_t pid) {
  return read_file("/proc/" + std::to_string(pid) + "/wchan").find("nanosleep") != std::string::npos;
}

int exit_status_of(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two runs plot a function each and save while the test holds the lock: neither writes
// until it is released, then each in turn, the second keeping the first's function.
TEST_F(ProgramFilesTest, TwoRunsSavingKeepBothFunctions) {
  write_file("Settings.DAT", OLD_FILE);
  const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  const auto session = [](const char* function) {
    return std::string(function) + "\r" + accept_settings() + "q" + "quit\r" + answer("y");
  };
  const pid_t a = start_surflux(session("x+11*y"), "a"), b = start_surflux(session("x+22*y"), "b");
  for (int waited = 0; waited < 5000 && !(sleeps(a) && sleeps(b)); waited += 10) usleep(10000);
  EXPECT_TRUE(sleeps(a) && sleeps(b)) << "both runs wait for the lock";
  EXPECT_EQ(read_file("Settings.DAT"), OLD_FILE);
  close(folder);
  EXPECT_EQ(exit_status_of(a), 0);
  EXPECT_EQ(exit_status_of(b), 0);
  for (const char* name : {"run_a.out", "run_b.out"})
    EXPECT_NE(read_file(name).find(" Settings correctly saved."), std::string::npos) << name;
  const std::string saved = read_file("Settings.DAT");
  const bool a_first = saved.find("Fn=x+11*y\r\nFn=x+22*y\r\n") != std::string::npos;
  const std::string functions = a_first ? "Fn=cos(x)\r\nFn=x+11*y\r\nFn=x+22*y\r\n\r\n"
                                        : "Fn=cos(x)\r\nFn=x+22*y\r\nFn=x+11*y\r\n\r\n";
  EXPECT_NE(saved.find("[Last expressions saved]\r\n" + functions + "[Limits]"), std::string::npos) << saved;
}

// A temporary file left by a save that was killed goes with the next save, once the
// process that wrote it no longer runs.
TEST_F(ProgramFilesTest, SaveRemovesTheLeftoverOfAKilledSave) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string leftover = "Settings.DAT." + std::to_string(gone) + ".tmp";
  write_file(leftover, std::string(100000, 'x'));
  write_file("Settings.DAT", OLD_FILE);
  ASSERT_EQ(run_surflux_program(PLOT + "q" + "quit\r" + answer("y")).status, 0);
  EXPECT_EQ(names(folder_), std::set<std::string>{"Settings.DAT"});
}

// A start that saves nothing removes them too, for both files the program saves; one of a
// process that still runs (this test's), or of a file the program does not save, stays.
TEST_F(ProgramFilesTest, StartRemovesTheLeftoversOfKilledSaves) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const auto temporary = [](const char* name, pid_t pid) { return std::string(name) + "." + std::to_string(pid) + ".tmp"; };
  const std::set<std::string> kept = {temporary("Settings.DAT", getpid()), temporary("shot.BMP", getpid()),
                                      temporary("LOGO.BMP", gone)};
  for (const std::string& name : kept) write_file(name, "left behind");
  for (const char* name : {"Settings.DAT", "shot.BMP"}) write_file(temporary(name, gone), "left behind");
  ASSERT_EQ(run_surflux_program("quit\r").status, 0);
  EXPECT_EQ(names(folder_), kept);
}

// A link of the user's own is written through; one that belongs to someone else is
// replaced by a plain file and its target is left as it was.
TEST_F(ProgramFilesTest, SaveThroughLinks) {
  write_file("mine", OLD_FILE);
  fs::create_symlink("mine", "Settings.DAT");
  ASSERT_EQ(run_surflux_program(PLOT + "q" + "quit\r" + answer("y")).status, 0);
  EXPECT_TRUE(fs::is_symlink("Settings.DAT"));
  EXPECT_NE(read_file("mine").find("Fn=cos(x)\r\nFn=sin(x*y)\r\n"), std::string::npos);

  fs::remove("Settings.DAT");
  write_file("theirs", OLD_FILE);
  fs::create_symlink("theirs", "Settings.DAT");
  if (lchown("Settings.DAT", NOBODY, NOBODY) != 0) GTEST_SKIP() << "cannot give a link to another user";
  ASSERT_EQ(run_surflux_program(PLOT + "q" + "quit\r" + answer("y")).status, 0);
  EXPECT_FALSE(fs::is_symlink("Settings.DAT"));
  EXPECT_NE(read_file("Settings.DAT").find("Fn=cos(x)\r\nFn=sin(x*y)\r\n"), std::string::npos);
  EXPECT_EQ(read_file("theirs"), OLD_FILE);
}

// Files that are not files start the program as missing ones do: the same dialogue, with
// the default settings offered and no logo screen taking a key; a Settings.DAT that is no
// file is named first, until a key.
TEST_F(ProgramFilesTest, WhatIsNotAFileReadsAsMissing) {
  const std::string keys = "x\r" + accept_settings() + "q" + "quit\r\r";
  const ProgramRun plain = run_surflux_program(keys);
  ASSERT_EQ(plain.status, 0);
  auto notice = [](const std::string& reason) {
    return "\n File \"Settings.DAT\" cannot be read: " + reason +
           ".\n The default settings are used, and the file will not be replaced.\n\n Press any key to continue.\n";
  };
  struct Case { const char* what; std::function<void()> make; const char* reason; };
  const Case cases[] = {
      {"Settings.DAT a folder", [] { fs::create_directory("Settings.DAT"); }, "Is a directory"},
      {"Settings.DAT a link to /dev/zero", [] { fs::create_symlink("/dev/zero", "Settings.DAT"); },
       "Not a regular file"},
      {"Settings.DAT a named pipe", [] { mkfifo("Settings.DAT", 0644); }, "Not a regular file"},
      {"LOGO.BMP a named pipe", [] { mkfifo("LOGO.BMP", 0644); }, nullptr},
      {"LOGO.BMP a folder", [] { fs::create_directory("LOGO.BMP"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const ProgramRun run = run_surflux_program((c.reason != nullptr ? " " : "") + keys);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, (c.reason != nullptr ? notice(c.reason) : "") + plain.out);
    fs::remove_all("Settings.DAT");
    fs::remove_all("LOGO.BMP");
  }
}

// A disk with no room left: the screenshot and the save both fail, each with its message,
// and the old files stay whole with nothing beside them.
TEST_F(ProgramFilesTest, FullDisk) {
  // Unmounted however the test ends, so that the next run can clear its folder.
  struct SmallDisk {
    explicit SmallDisk(const fs::path& at) : path(at) {
      fs::create_directory(path);
      mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, "size=300k") == 0;
    }
    ~SmallDisk() {
      if (mounted) umount2(path.c_str(), MNT_DETACH);
    }
    fs::path path;
    bool mounted = false;
  } small(folder_ / "disk");
  if (!small.mounted) GTEST_SKIP() << "cannot mount a small file system here";
  const fs::path& disk = small.path;
  fs::current_path(disk);
  write_file("shot.BMP", "old shot");
  write_file("Settings.DAT", OLD_FILE);
  std::string filler(4096, 'f');
  {
    std::ofstream fill("filler", std::ios::binary);
    for (int i = 0; i < 100 && fill; ++i) fill.write(filler.data(), filler.size());
  }
  // The runner's own files stay outside, on a disk with room.
  ProgramCall call{PROGRAM, {}, PLOT + SHOT_KEY + "q" + "quit\r" + answer("y")};
  call.files = folder_;
  const ProgramRun run = run_program(call);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Error while creating/replacing file \"Settings.DAT\".\n No space left on device."),
            std::string::npos);
  EXPECT_EQ(read_file("shot.BMP"), "old shot");
  EXPECT_EQ(read_file("Settings.DAT"), OLD_FILE);
  EXPECT_EQ(names(disk), (std::set<std::string>{"Settings.DAT", "filler", "shot.BMP"}));
  fs::current_path(folder_);
}

// Memory running out anywhere ends the program with status 1 and at most one line, the
// terminal given back: never an abort or a crash.
TEST_F(ProgramFilesTest, OutOfMemoryEndsWithStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#endif
  const std::string oom_line = "surflux: out of memory\n";
  const auto runs = test_tools::under_rising_memory_limits(PROGRAM, PLOT + "q" + "quit\r\r", oom_line);
  EXPECT_FALSE(runs.empty());
  for (const ProgramRun& run : runs) {
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << " " << run.err;
    if (run.status == 1) {
      EXPECT_TRUE(run.err.empty() || run.err == oom_line) << run.err;
    }
  }
}

}  // namespace
}  // namespace plotter::testing
