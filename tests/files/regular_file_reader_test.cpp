#include "platform/files/regular_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "files_fixture.h"

namespace platform {
namespace {

using testing::write_file;

class RegularFileReaderTest : public testing::FilesTest {};

// Only a regular file opens: the others would block start-up, spin forever or read nothing.
// Each but the missing one is named with its reason.
TEST_F(RegularFileReaderTest, AnythingButARegularFileCannotBeRead) {
  std::filesystem::create_directory(at("folder"));
  ASSERT_EQ(mkfifo(at("fifo").c_str(), 0644), 0);
  const std::pair<std::string, std::string> cases[] = {{at("missing").string(), ""},
                                                       {at("folder").string(), "Is a directory"},
                                                       {at("fifo").string(), "Not a regular file"},
                                                       {"/dev/zero", "Not a regular file"}};
  for (const auto& [path, reason] : cases) {
    RegularFileReader file(path.c_str());
    EXPECT_FALSE(file.is_open()) << path;
    EXPECT_EQ(file.next_byte(), -1);
    EXPECT_EQ(file.unreadable_reason(), reason) << path;
  }
}

// Pieces as fgets gives them: at most size - 1 bytes, a line break ends one.
TEST_F(RegularFileReaderTest, PiecesAndBytes) {
  write_file(at("text"), "abc\nde\n\nf");
  RegularFileReader file(at("text").c_str());
  ASSERT_TRUE(file.is_open());
  std::vector<std::string> pieces;
  char piece[3];
  while (file.next_piece(piece, sizeof piece)) pieces.push_back(piece);
  EXPECT_EQ(pieces, (std::vector<std::string>{"ab", "c\n", "de", "\n", "\n", "f"}));
  EXPECT_FALSE(file.failed());

  RegularFileReader bytes(at("text").c_str());
  EXPECT_EQ(bytes.next_byte(), 'a');
  for (int i = 0; i < 8; ++i) bytes.next_byte();
  EXPECT_EQ(bytes.next_byte(), -1);
}

}  // namespace
}  // namespace platform
