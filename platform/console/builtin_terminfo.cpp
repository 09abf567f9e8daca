/*
 * Builds a compiled terminfo description from the tables below and starts an ncurses screen with
 * it. builtin_terminfo_entry lays the tables out as bytes, write_entry stores them in a fresh
 * temporary folder, and newterm_from points TERMINFO there for the one newterm call.
 * terminal_own_description is a separate check of the description the terminal already has.
 */
#include "platform/console/builtin_terminfo.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

// Last: term.h defines short names (lines, columns, bell) as macros.
#include <term.h>

namespace platform {
namespace {

// The entry's own name, its file name and the name given to newterm must agree, so all three come
// from here.
constexpr const char* BUILTIN_NAME = "console-ansi";

const char* const FLAGS[] = {"am", "xenl", "msgr"};

const std::pair<const char*, int> NUMBERS[] = {
    {"cols", 80}, {"lines", 24}, {"it", 8}, {"colors", 16}, {"pairs", 256},
};

// In cup, %i makes the coordinates count from 1, so row 0, column 0 gives 1;1. setaf and setab
// split at 8: foreground colour 1 sends 31, colour 9 sends 9 followed by 9 - 8, that is 91.
const std::pair<const char*, const char*> STRINGS[] = {
    {"bel", "\a"},
    {"cr", "\r"},
    {"ind", "\n"},
    {"cud1", "\n"},
    {"cub1", "\b"},
    {"ht", "\t"},
    {"cuu1", "\033[A"},
    {"cuf1", "\033[C"},
    {"home", "\033[H"},
    {"cup", "\033[%i%p1%d;%p2%dH"},
    {"hpa", "\033[%i%p1%dG"},
    {"vpa", "\033[%i%p1%dd"},
    {"clear", "\033[H\033[2J"},
    {"el", "\033[K"},
    {"ed", "\033[J"},
    {"smcup", "\033[?1049h"},
    {"rmcup", "\033[?1049l"},
    {"civis", "\033[?25l"},
    {"cnorm", "\033[?25h"},
    {"sgr0", "\033[0m"},
    {"bold", "\033[1m"},
    {"rev", "\033[7m"},
    {"smso", "\033[7m"},
    {"rmso", "\033[27m"},
    {"op", "\033[39;49m"},
    {"setaf", "\033[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m"},
    {"setab", "\033[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m"},
};

// The place of a capability in the terminfo tables (the order the format is written in).
std::size_t index_of(const char* const* names, const char* name) {
  // The ncurses name tables end with a null pointer, which stops the search; an unknown name gives
  // the table's length.
  std::size_t i = 0;
  while (names[i] != nullptr && std::strcmp(names[i], name) != 0) ++i;
  return i;
}

// Low byte first, whatever the machine's own order: 256 is written as 00 01, and -1, the mark of
// an absent capability, as FF FF.
void put_short(std::string& out, int value) {
  const auto bits = static_cast<std::uint16_t>(value);
  out.push_back(static_cast<char>(bits & 0xFF));
  out.push_back(static_cast<char>(bits >> 8));
}

// Writes the entry where ncurses looks for it under TERMINFO: by the name's first letter,
// and by its hex code as some builds do.
bool write_entry(const std::filesystem::path& folder) {
  const std::string entry = builtin_terminfo_entry(BUILTIN_NAME);
  char hex[3];
  // The letter c is 63 in hex, so the entry is written under both c and 63.
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(BUILTIN_NAME[0]));
  for (const std::string& letter : {std::string(1, BUILTIN_NAME[0]), std::string(hex)}) {
    std::error_code failed;
    // An error here is not tested, because the file then fails to open and the stream test below
    // catches it.
    std::filesystem::create_directory(folder / letter, failed);
    std::ofstream file(folder / letter / BUILTIN_NAME, std::ios::binary);
    file << entry;
    if (!file) return false;
  }
  return true;
}

// The private folder the description is written to, removed on every way out.
struct ScratchFolder {
  std::filesystem::path path;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// TERMINFO points at a private folder only while ncurses reads the description.
SCREEN* newterm_from(const std::filesystem::path& folder, FILE* output, FILE* input) {
  const char* previous = getenv("TERMINFO");
  // Copied because setenv may invalidate the pointer getenv returned.
  const std::string kept = previous ? previous : "";
  setenv("TERMINFO", folder.c_str(), 1);
  SCREEN* screen = newterm(BUILTIN_NAME, output, input);
  // A variable that was set, even to an empty text, gets its value back; one that was unset is
  // removed again.
  if (previous) {
    setenv("TERMINFO", kept.c_str(), 1);
  } else {
    unsetenv("TERMINFO");
  }
  return screen;
}

}  // namespace

std::string builtin_terminfo_entry(const std::string& name) {
  std::vector<char> flags;
  for (const char* flag : FLAGS) {
    const std::size_t at = index_of(boolnames, flag);
    // The array reaches only as far as the highest capability used; the gaps stay 0, which means
    // absent.
    if (flags.size() <= at) flags.resize(at + 1, 0);
    flags[at] = 1;
  }
  std::vector<int> numbers;
  for (const auto& [number, value] : NUMBERS) {
    const std::size_t at = index_of(numnames, number);
    if (numbers.size() <= at) numbers.resize(at + 1, -1);
    numbers[at] = value;
  }
  std::vector<int> offsets;
  std::string table;
  for (const auto& [capability, value] : STRINGS) {
    const std::size_t at = index_of(strnames, capability);
    if (offsets.size() <= at) offsets.resize(at + 1, -1);
    // The offset is taken before the text is appended, so it points at the first character: the
    // first string is at 0 and, being one character and a terminator, puts the second at 2.
    offsets[at] = static_cast<int>(table.size());
    table.append(value).push_back('\0');
  }

  const std::string names = name + "|ANSI terminal, built in";
  std::string out;
  put_short(out, 0432);  // the magic of the format with 16-bit numbers
  // The size counts the terminator appended below. The five sizes must match the sections that
  // follow, since a reader finds each section by adding them up.
  put_short(out, static_cast<int>(names.size() + 1));
  put_short(out, static_cast<int>(flags.size()));
  put_short(out, static_cast<int>(numbers.size()));
  put_short(out, static_cast<int>(offsets.size()));
  put_short(out, static_cast<int>(table.size()));
  out.append(names).push_back('\0');
  out.append(flags.begin(), flags.end());
  if (out.size() % 2 != 0) out.push_back('\0');  // the numbers start on an even byte
  for (int number : numbers) put_short(out, number);
  for (int offset : offsets) put_short(out, offset);
  out += table;
  return out;
}

OwnDescription terminal_own_description() {
  int failure = 0;
  // Passing &failure makes setupterm return on an error; with a null pointer it would print a
  // message and exit.
  if (setupterm(nullptr, STDOUT_FILENO, &failure) != OK) return OwnDescription::Missing;
  const char* cup = tigetstr("cup");
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability.
  const bool places_cursor = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  // Freed only after cup has been tested, since that text belongs to the terminal's data.
  del_curterm(cur_term);
  return places_cursor ? OwnDescription::Usable : OwnDescription::CannotPlaceCursor;
}

SCREEN* newterm_builtin(FILE* output, FILE* input) {
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/terminfo-XXXXXX";
  // mkdtemp fills in the X characters inside pattern, so the folder's real name is known only
  // after this call.
  if (mkdtemp(pattern.data()) == nullptr) return nullptr;
  const ScratchFolder folder{pattern};
  // The folder is removed after this expression is evaluated, when newterm has already read the
  // entry.
  return write_entry(folder.path) ? newterm_from(folder.path, output, input) : nullptr;
}

}  // namespace platform
