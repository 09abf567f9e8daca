/*
 * Checks the translation of one-byte characters to Unicode and back, and the UTF-8 coding beneath
 * it. The full table is tested as a round trip, with a few characters pinned to their codes. A
 * last test covers the renumbering of colours for the terminal.
 */
#include "platform/console/cp437.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/base/dos_colors.h"

namespace platform {
namespace {

TEST(Cp437, EveryCodeComesBackFromItsUnicodeCharacter) {
  // Two codes with one character could not both come back, so repeats are caught here.
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    const char32_t character = cp437_to_unicode(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(character).second) << "code " << code << " shares its character";
    std::uint8_t back = 0;
    ASSERT_TRUE(unicode_to_cp437(character, back)) << code;
    EXPECT_EQ(back, code);
  }
}

TEST(Cp437, CharactersThePartsRelyOn) {
  struct Case {
    std::uint8_t code;
    const char* utf8;
  };
  for (Case c : {Case{201, "╔"}, {205, "═"}, {187, "╗"}, {186, "║"}, {200, "╚"}, {188, "╝"},
                 {248, "°"}, {130, "é"}, {138, "è"}, {227, "π"}, {65, "A"}, {32, " "}}) {
    EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(c.code))), c.utf8) << int(c.code);
  }
}

TEST(Cp437, CharactersWithoutACodeAreRefused) {
  // The 99 shows that a refusal leaves the result untouched.
  std::uint8_t code = 99;
  EXPECT_FALSE(unicode_to_cp437(U'€', code));
  EXPECT_FALSE(unicode_to_cp437(U'\0', code));
  EXPECT_EQ(code, 99);
}

TEST(Utf8, DecodesWhatItEncodes) {
  // These take 1, 2, 3 and 4 bytes.
  for (char32_t c : {U'A', U'é', U'═', U'😀'}) {
    std::string bytes;
    append_utf8(bytes, c);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(bytes.data());
    ASSERT_EQ(utf8_sequence_length(raw[0]), static_cast<int>(bytes.size()));
    char32_t back = 0;
    EXPECT_TRUE(utf8_decode(raw, static_cast<int>(bytes.size()), back));
    EXPECT_EQ(back, c);
  }
  // These bytes would spell character 1 in two bytes where one is enough.
  const std::uint8_t overlong[] = {0xC0, 0x81};
  char32_t ignored;
  EXPECT_EQ(utf8_sequence_length(overlong[0]), 0);
  // 0xE2 announces three bytes, but 0x41 cannot continue a sequence.
  const std::uint8_t broken[] = {0xE2, 0x41, 0x41};
  EXPECT_FALSE(utf8_decode(broken, 3, ignored));
}

TEST(DosColors, BlueAndRedSwapPlacesOnTheTerminal) {
  // Bits 0 and 2 change places and bit 3, the brightness, stays: 3 becomes 6, and 9 becomes 12.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(dos_to_ansi(dos), expected[dos]) << dos;
}

}  // namespace
}  // namespace platform
