// The write loop against a scripted write call: short writes are continued, an
// interrupted call is made again, and a refusal stops it.
#include "platform/base/descriptor_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

// What each call does in turn: a positive number writes up to that many bytes, 0 writes
// nothing, and a negative number fails with that errno.
std::vector<int> script;
std::size_t next_step = 0;
std::string written;
std::vector<std::size_t> offered;

ssize_t scripted_write(int, const void* bytes, std::size_t size) {
  offered.push_back(size);
  const int step = next_step < script.size() ? script[next_step++] : static_cast<int>(size);
  if (step < 0) {
    errno = -step;
    return -1;
  }
  const std::size_t count = std::min(size, static_cast<std::size_t>(step));
  written.append(static_cast<const char*>(bytes), count);
  return static_cast<ssize_t>(count);
}

TEST(WriteFully, ContinuesShortWritesAndRetriesInterruptedOnes) {
  struct Case {
    const char* name;
    std::vector<int> script;
    std::size_t piece;
    bool ok;
    std::string written;
    std::vector<std::size_t> offered;
  };
  const std::string text = "0123456789";
  const Case cases[] = {
      {"all at once", {}, SIZE_MAX, true, text, {10}},
      {"short writes continue", {3, 3}, SIZE_MAX, true, text, {10, 7, 4}},
      {"a signal retries the same bytes", {-EINTR, 4, -EINTR}, SIZE_MAX, true, text, {10, 10, 6, 6}},
      {"pieces bound every call", {}, 4, true, text, {4, 4, 2}},
      {"a refusal stops", {2, -ENOSPC}, SIZE_MAX, false, "01", {10, 8}},
      {"nothing written stops", {5, 0}, SIZE_MAX, false, "01234", {10, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script = c.script;
    next_step = 0;
    written.clear();
    offered.clear();
    EXPECT_EQ(write_fully(-1, text.data(), text.size(), scripted_write, c.piece), c.ok);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(offered, c.offered);
  }
}

}  // namespace
}  // namespace platform
