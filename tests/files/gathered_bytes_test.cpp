#include "platform/files/gathered_bytes.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <string>
#include <vector>

#include "platform/files/file_calls.h"

namespace platform {
namespace {

std::string joined(const GatheredBytes& pieces) {
  std::string whole;
  for (const std::string_view piece : pieces) whole += piece;
  return whole;
}

// Pieces of the given sizes, each of its own letter, over one buffer that outlives them.
GatheredBytes pieces_of(const std::vector<std::size_t>& sizes, std::string& storage) {
  storage.clear();
  for (std::size_t i = 0; i < sizes.size(); ++i) storage.append(sizes[i], static_cast<char>('a' + i % 26));
  GatheredBytes pieces;
  std::size_t at = 0;
  for (const std::size_t size : sizes) {
    pieces.emplace_back(storage.data() + at, size);
    at += size;
  }
  return pieces;
}

// Every shape arrives whole and in order: more pieces than one call takes, empty ones, one
// longer than a call, a call's limit falling inside a piece (so the next call starts there).
TEST(GatheredBytes, EveryShapeArrivesWholeAndInOrder) {
  const struct {
    const char* name;
    std::vector<std::size_t> sizes;
    std::size_t most;
  } cases[] = {
      {"nothing", {}, 4096},
      {"empty pieces around one", {0, 5, 0, 0}, 4096},
      {"more pieces than a call takes", std::vector<std::size_t>(3 * IOV_MAX + 7, 13), 1 << 20},
      {"a piece larger than a call", {3, 300 * 1024, 2}, 64 * 1024},
      {"rows of a page", std::vector<std::size_t>(1024, 1280), 64 * 1024},
      {"a call's limit inside pieces", std::vector<std::size_t>(500, 1000), 777},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string storage;
    const GatheredBytes pieces = pieces_of(c.sizes, storage);
    EXPECT_EQ(gathered_size(pieces), storage.size());
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    auto reader = std::async(std::launch::async, [&] {
      std::string got;
      char block[4096];
      for (ssize_t n; (n = read(ends[0], block, sizeof block)) > 0;) got.append(block, static_cast<std::size_t>(n));
      return got;
    });
    EXPECT_TRUE(write_gathered(ends[1], pieces, c.most));
    close(ends[1]);
    EXPECT_TRUE(reader.get() == joined(pieces));
    close(ends[0]);
  }
}

TEST(GatheredBytes, AFailedCallIsReported) {
  set_file_fault_hook([](FileCall call) { return call == FileCall::Write ? ENOSPC : 0; });
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  errno = 0;
  EXPECT_FALSE(write_gathered(ends[1], {"some", "bytes"}, 4096));
  EXPECT_EQ(errno, ENOSPC);
  set_file_fault_hook(nullptr);
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace platform
