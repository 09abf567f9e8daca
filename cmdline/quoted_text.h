#pragma once
// Text a user gave, quoted in a message: a huge argument or row must not flood the terminal,
// and a control byte in it must not reach the terminal as a control.
#include <cstddef>
#include <string>
#include <string_view>

namespace cmdline {

constexpr std::size_t LONGEST_QUOTE = 40;  // characters of the text shown

// The text in single quotes, its first LONGEST_QUOTE characters followed by "..." when it is
// longer, every byte outside printable ASCII written as \xNN ("'2\x003'").
std::string quoted_text(std::string_view text);

}  // namespace cmdline
