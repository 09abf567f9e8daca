#pragma once
// A file's bytes as pieces kept where they are (a header, then a page's rows), written one
// after another without being copied into one buffer first.
#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

using GatheredBytes = std::vector<std::string_view>;

std::size_t gathered_size(const GatheredBytes& pieces);

// Every piece in order through file_writev, each call at most `most` bytes; made again
// for what a short or interrupted call left. False with errno when a call fails.
bool write_gathered(int fd, const GatheredBytes& pieces, std::size_t most);

}  // namespace platform
