#include "platform/files/gathered_bytes.h"

#include <limits.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/file_calls.h"

namespace platform {
namespace {

// The next call's pieces from (piece, offset) on: at most IOV_MAX of them and `most` bytes.
int next_call(const GatheredBytes& pieces, std::size_t piece, std::size_t offset, std::size_t most,
              iovec (&call)[IOV_MAX]) {
  int count = 0;
  for (; piece < pieces.size() && count < IOV_MAX && most > 0; ++piece, offset = 0) {
    const std::size_t size = std::min(pieces[piece].size() - offset, most);
    if (size == 0) continue;
    call[count++] = {const_cast<char*>(pieces[piece].data() + offset), size};
    most -= size;
  }
  return count;
}

}  // namespace

std::size_t gathered_size(const GatheredBytes& pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  return size;
}

bool write_gathered(int fd, const GatheredBytes& pieces, std::size_t most) {
  iovec call[IOV_MAX];
  std::size_t piece = 0, offset = 0;
  for (;;) {
    const int count = next_call(pieces, piece, offset, most, call);
    if (count == 0) return true;
    const ssize_t written = file_writev(fd, call, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // Past the pieces written whole, into the one written in part.
    for (auto left = static_cast<std::size_t>(written); left > 0;) {
      const std::size_t rest = pieces[piece].size() - offset;
      if (left < rest) {
        offset += left;
        break;
      }
      left -= rest;
      ++piece;
      offset = 0;
    }
  }
}

}  // namespace platform
