#pragma once
// The 16 DOS colours, as the text console and the default palette of every graphics mode
// number them, and their order on ANSI terminals.
namespace platform {

enum DosColor : int {
  DOS_BLACK = 0,
  DOS_BLUE = 1,
  DOS_GREEN = 2,
  DOS_CYAN = 3,
  DOS_RED = 4,
  DOS_MAGENTA = 5,
  DOS_BROWN = 6,
  DOS_LIGHT_GRAY = 7,
  DOS_DARK_GRAY = 8,
  DOS_LIGHT_BLUE = 9,
  DOS_LIGHT_GREEN = 10,
  DOS_LIGHT_CYAN = 11,
  DOS_LIGHT_RED = 12,
  DOS_LIGHT_MAGENTA = 13,
  DOS_YELLOW = 14,
  DOS_WHITE = 15,
};

// DOS numbers its colours blue-green-red (1 blue, 4 red), ANSI terminals red-green-blue
// (1 red, 4 blue); the bright eight follow the same order in both.
constexpr int DOS_TO_ANSI[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

constexpr int dos_to_ansi(int dos_color) { return DOS_TO_ANSI[dos_color & 15]; }

}  // namespace platform
