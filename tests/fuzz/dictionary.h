#pragma once
// Tokens worth splicing into a target's inputs, in libFuzzer's dictionary format: one
// "quoted" token a line (optionally name="token"), # for comments, \\ \" and \xNN escapes.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace fuzz {

using Dictionary = std::vector<std::vector<std::uint8_t>>;

// Lines that hold no quoted token are skipped; an unreadable file gives no tokens.
Dictionary read_dictionary(const std::filesystem::path& path);

}  // namespace fuzz
