#pragma once
// DOS numbers its colours blue-green-red (1 blue, 4 red), ANSI terminals red-green-blue
// (1 red, 4 blue); the bright eight follow the same order in both.
namespace platform {

constexpr int DOS_TO_ANSI[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

constexpr int dos_to_ansi(int dos_colour) { return DOS_TO_ANSI[dos_colour & 15]; }

}  // namespace platform
