#pragma once
// Names as a message lists them: "a", "a or b", "a, b or c" (or another last join).
#include <span>
#include <string>
#include <string_view>

namespace platform {

inline std::string word_list(std::span<const std::string> words, std::string_view last_join = " or ") {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : i + 1 == words.size() ? std::string(last_join) : ", ") + words[i];
  return text;
}

}  // namespace platform
