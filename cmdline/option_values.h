#pragma once
// Option values as numbers: the whole text must be the number, read with a decimal point
// whatever the user's locale.
#include <string>

namespace cmdline {

// A finite decimal number ("2", "-0.5", "1e3"); with finite_only false also "inf" and "nan".
bool read_real(const std::string& text, double& value, bool finite_only = true);
// A whole number within low..high.
bool read_integer(const std::string& text, long low, long high, long& value);

// "invalid value 'abc' for '--grid'", the error the programs report for a value.
std::string invalid_value(const std::string& option, const std::string& text);

}  // namespace cmdline
