#pragma once
// Numbers read in the C locale, whatever the user's locale: a decimal comma
// must not stop "2.5" from being read.
#include <cstdint>

namespace workbench {

// "%lf": blanks skipped, the longest number at the start. false when there is none.
bool scan_real(const char* text, double& value);

// "%lu" for a 32-bit unsigned long: blanks skipped, an optional sign, decimal digits. A
// minus sign wraps the value round (-1 is 4294967295); a value too large saturates at
// 4294967295, as the C library's conversion does. false when no digit follows.
bool scan_count(const char* text, std::uint32_t& value);

}  // namespace workbench
