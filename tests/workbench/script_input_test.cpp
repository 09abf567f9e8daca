// calcolith - and --table as a script meets them: headers and byte order marks, lines too
// long, bytes no expression holds, failed reads and writes, refusals that name what is
// allowed, and rows answered while the input stays open.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/tools/program_runs.h"
#include "tests/tools/scratch_folder.h"

namespace workbench_test {
namespace {

using namespace std::string_literals;

const std::string CALCOLITH = TEST_BINARY_DIR "/bin/calcolith";

// The program run by a shell, its arguments quoted and shell text after them.
test_tools::ProgramRun run_in_shell(const std::vector<std::string>& arguments, const std::string& input,
                                    const std::string& shell_before = "", const std::string& shell_after = "") {
  const test_tools::ScratchFolder folder("calcolith-script-input");
  std::string line = shell_before + test_tools::quoted(CALCOLITH);
  for (const std::string& argument : arguments) line += " " + test_tools::quoted(argument);
  test_tools::ProgramCall call{"/bin/sh", {"-c", line + " " + shell_after}, input, folder.path()};
  call.environment = "GFX_DISPLAY=none";
  return test_tools::run_program(call);
}

TEST(ScriptInput, CommandLinesOutputsAndStatuses) {
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    const char* shell_after;  // a redirection of the program's own
    int status;
    std::string out, err;
  };
  const std::string cannot = "calcolith: line 1: cannot read ";
  const std::string foreign = " holds a byte that no expression holds (a control byte or one above 127)\n";
  const std::string usage = "; try 'calcolith --help'\n";
  const std::string long_row = std::string(5000, '1');
  const Case cases[] = {
      // A first line is a header only when it holds a word; numbers in the wrong count, or
      // out of range, are bad rows.
      {{"--table", "x"}, "1 2 3\n4\n", "", 1, "\n4\n", cannot + "'1 2 3' as x or x and y\n"},
      {{"--table", "x"}, "1e309\n1e-400\n4\n", "", 1, "\n\n4\n",
       cannot + "'1e309' as x or x and y\ncalcolith: line 2: cannot read '1e-400' as x or x and y\n"},
      {{"--table", "x+y"}, "# t\nH\xc3\xb6he, 1\n1,2\n", "", 0, "3\n", ""},  // a word in any script
      {{"--table", "x"}, "x\ny\n2\n", "", 1, "\n2\n", "calcolith: line 2: cannot read 'y' as x or x and y\n"},
      // A byte order mark before the first line, a row or a header.
      {{"--table", "x+1"}, "\xef\xbb\xbf" "1\n2\n", "", 0, "2\n3\n", ""},
      {{"--table", "x+y"}, "\xef\xbb\xbfx,y\n1,2\n", "", 0, "3\n", ""},
      {{"-"}, "\xef\xbb\xbf" "2*3\n", "", 0, "6\n", ""},
      // A line longer than the longest is refused however it starts, quoted in part.
      {{"--table", "x"}, std::string(4095, ' ') + "7\n" + long_row + "\n5", "", 1, "7\n\n5\n",
       "calcolith: line 2: cannot read '" + long_row.substr(0, 40) +
           "...' as x or x and y: it is longer than 4096 characters\n"},
      {{"-"}, long_row + "\n1+1\n", "", 1, "2\n",
       "calcolith: line 1: the expression is longer than a line (254 characters)\n"},
      // Bytes no expression holds: refused, escaped in the message, the message whole.
      {{"-"}, "2\0003\n1+1\n"s, "", 1, "2\n", "calcolith: line 1: '2\\x003'" + foreign},
      {{"-"}, "2\x1b" "3\n", "", 1, "", "calcolith: line 1: '2\\x1b3'" + foreign},
      {{"--eval", "2\x01" "3"}, "", "", 1, "", "calcolith: '2\\x013'" + foreign},
      {{"-"}, "1 +\t2\r\n", "", 0, "3\n", ""},  // a tab is a blank, a carriage return ends the line
      {{"--table", "x"}, "2\0003\n4\n"s, "", 1, "\n4\n", cannot + "'2\\x003' as x or x and y\n"},
      {{"--table", "x"}, "x\0y\n4\n"s, "", 1, "\n4\n", cannot + "'x\\x00y' as x or x and y\n"},  // no header
      {{"--table", "x"}, "\x1b[2J\r5\n", "", 1, "\n", cannot + "'\\x1b[2J\\x0d5' as x or x and y\n"},
      // A failed read is no end of the input.
      {{"--table", "x"}, "", "< .", 1, "", "calcolith: read error: Is a directory\n"},
      {{"-"}, "", "< .", 1, "", "calcolith: read error: Is a directory\n"},
      {{"--table", "x"}, "", "<&-", 1, "", "calcolith: read error: Bad file descriptor\n"},
      // Refusals name what the option takes, and after "--" that options go before it.
      {{"-e", "1", "--times", "99999999999999"}, "", "", 2, "",
       "calcolith: invalid value '99999999999999' for '--times'; it takes 1 to 4294967295" + usage},
      {{"-e", "1", "--y", "one"}, "", "", 2, "", "calcolith: invalid value 'one' for '--y'; it takes a number, inf or -inf" + usage},
      {{"--", "x", "--x", "3"}, "", "", 2, "",
       "calcolith: unexpected argument '3' (options go before '--', and '--x' comes after it)" + usage},
      {{"x", "--", "-e"}, "", "", 2, "", "calcolith: unexpected argument '-e' (options go before '--')" + usage},
      {{"-e", "1", "2"}, "", "", 2, "", "calcolith: unexpected argument '2'" + usage},
      {{"--", "-x"}, "", "", 0, "-0\n", ""},
      {{"--\x1b[31m" + std::string(60, 'a')}, "", "", 2, "",
       "calcolith: unknown option '--\\x1b[31m" + std::string(33, 'a') + "...'" + usage},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const test_tools::ProgramRun run = run_in_shell(c.arguments, c.input, "exec ", c.shell_after);
    EXPECT_EQ(run.status, c.status) << i;
    EXPECT_EQ(run.out, c.out) << i;
    EXPECT_EQ(run.err, c.err) << i;
  }
}

// With SIGPIPE ignored the write fails instead of ending the program: the reading stops there.
TEST(ScriptInput, StandardInputLinesStopAtTheFirstFailedWrite) {
  const test_tools::ProgramRun run =
      run_in_shell({"-"}, "", "trap '' PIPE; yes 1+1 2>/dev/null | { ", "; echo $? >&2; } | head -1");
  EXPECT_EQ(run.out, "2\n");
  EXPECT_EQ(run.err, "calcolith: write error: Broken pipe\n1\n");
}

// Input without a line break is refused once and not held: far more of it than the address
// space allows passes through.
TEST(ScriptInput, EndlessLineIsReportedOnceAndNotHeld) {
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit;  // the address sanitizer needs more address space than any limit leaves
#else
  const std::string limit = "ulimit -v 200000; ";
#endif
  const test_tools::ProgramRun run =
      run_in_shell({"--table", "x"}, "", limit + "head -c 400000000 /dev/zero | exec ", "");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "\n");
  std::string nuls;
  for (std::size_t i = 0; i < 40; ++i) nuls += "\\x00";
  EXPECT_EQ(run.err, "calcolith: line 1: cannot read '" + nuls + "...' as x or x and y: it is longer than 4096 characters\n");
}

// The program with its standard input and output on pipes that the test holds open.
class OpenPipes {
 public:
  explicit OpenPipes(const std::vector<std::string>& arguments) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      std::vector<char*> argv{const_cast<char*>(CALCOLITH.c_str())};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~OpenPipes() {
    if (to_ >= 0) close(to_);
    if (from_ >= 0) close(from_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  void write_input(const std::string& bytes) { ASSERT_EQ(write(to_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

  // What the program wrote until it had written expected, or 10 s passed.
  std::string read_until(const std::string& expected) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (got.size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
      pollfd ready{from_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char bytes[256];
      const ssize_t count = read(from_, bytes, sizeof bytes);
      if (count <= 0) break;
      got.append(bytes, static_cast<std::size_t>(count));
    }
    return got;
  }

  // The exit status once the input is closed.
  int finish() {
    close(to_);
    to_ = -1;
    int raw = 0;
    waitpid(pid_, &raw, 0);
    pid_ = -1;
    return test_tools::exit_status(raw);
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
};

// Each line is answered once it is whole, while the input stays open.
TEST(ScriptInput, LinesAreAnsweredBeforeTheInputEnds) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--table", "x*2"},
                                                    std::vector<std::string>{"-"}}) {
    OpenPipes program(arguments);
    const bool table = arguments[0] == "--table";
    program.write_input(table ? "x\n1\n" : "1*2\n");
    EXPECT_EQ(program.read_until("2\n"), "2\n") << arguments[0];
    program.write_input(table ? "2" : "2*");  // half a line: no answer yet
    program.write_input(table ? "0\n" : "10\n");
    EXPECT_EQ(program.read_until("40\n"), table ? "40\n" : "20\n") << arguments[0];
    EXPECT_EQ(program.finish(), 0) << arguments[0];
  }
}

}  // namespace
}  // namespace workbench_test
