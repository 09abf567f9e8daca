#include "platform/files/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include "files_fixture.h"

namespace platform {
namespace {

using testing::read_file;
using testing::write_file;
namespace fs = std::filesystem;

class OutputFileTest : public testing::FilesTest {};

// A device or a named pipe is written into, itself or through a link, and stays what it
// was; a link to a regular file is replaced by the file, its target untouched.
TEST_F(OutputFileTest, StreamsAreWrittenIntoFilesReplaced) {
  fs::create_symlink("/dev/null", at("null.png"));
  EXPECT_TRUE(write_output_file("/dev/null", "bytes", LinkRule::Replace));
  EXPECT_TRUE(write_output_file(at("null.png").c_str(), "bytes", LinkRule::Replace));
  EXPECT_TRUE(fs::is_symlink(at("null.png")));

  ASSERT_EQ(mkfifo(at("pipe").c_str(), 0644), 0);
  fs::create_symlink("pipe", at("to_pipe"));
  for (const char* name : {"pipe", "to_pipe"}) {
    auto reader = std::async(std::launch::async, [&] {
      std::ifstream in(at("pipe"), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    });
    EXPECT_TRUE(write_output_file(at(name).c_str(), "through the pipe", LinkRule::Replace)) << name;
    EXPECT_EQ(reader.get(), "through the pipe") << name;
  }
  EXPECT_TRUE(fs::is_fifo(at("pipe")));

  write_file(at("target"), "old");
  fs::create_symlink("target", at("link.png"));
  EXPECT_TRUE(write_output_file(at("link.png").c_str(), "new", LinkRule::Replace));
  EXPECT_FALSE(fs::is_symlink(at("link.png")));
  EXPECT_EQ(read_file(at("link.png")), "new");
  EXPECT_EQ(read_file(at("target")), "old");
}

}  // namespace
}  // namespace platform
