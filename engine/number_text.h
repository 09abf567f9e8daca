#pragma once
// Number text that reads and writes the same whatever locale the process runs in:
// literals use a point, never the user's decimal comma.
#include <cstdint>

namespace engine {

// The number given by the longest valid decimal prefix of text (0 when there is none),
// as the C library converts it in the "C" locale: too large is infinity, too small is 0.
double text_to_number(const char* text);

// Writes value as "%li" does, NUL-terminated; returns the length.
int write_integer_text(char* buffer, std::int32_t value);

// The room write_shortest_text needs, for every double.
constexpr int SHORTEST_TEXT_ROOM = 32;
// Writes the shortest text that reads back as the same double (5, 0.1, 1e-09, inf, -inf),
// the text of values for scripts and of heights in mesh files; returns where it ends. No NUL.
char* write_shortest_text(char* out, double value);

// Writes value as "%lf" does (fixed point, six decimals, rounded), NUL-terminated;
// returns the length. The buffer holds 64 characters: value is below 1e50 in magnitude.
int write_fixed_text(char* buffer, double value);

}  // namespace engine
