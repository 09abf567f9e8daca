/*
 * Turns SDL input into DOS key bytes along two separate paths: named keys are looked up in a fixed
 * table, while typed text is decoded from UTF-8 and mapped to CP437. Both append to the caller's
 * string and do not clear it, so the codes of several events can gather there in order.
 */
#include "platform/display/window_key_codes.h"

#include <cstring>

#include "platform/base/dos_keys.h"
#include "platform/console/cp437.h"

namespace platform {

namespace {

struct KeyCode {
  SDL_Keycode key;
  std::uint8_t code;
  bool extended;
};

// F2 to F9 rely on their codes following KEY_F1 without a gap: F5 is KEY_F1 + 4.
constexpr KeyCode KEYS[] = {
    {SDLK_RETURN, KEY_ENTER, false}, {SDLK_KP_ENTER, KEY_ENTER, false}, {SDLK_BACKSPACE, KEY_BACKSPACE, false},
    {SDLK_TAB, KEY_TAB, false},  {SDLK_ESCAPE, KEY_ESCAPE, false}, {SDLK_UP, KEY_UP, true},
    {SDLK_DOWN, KEY_DOWN, true}, {SDLK_LEFT, KEY_LEFT, true}, {SDLK_RIGHT, KEY_RIGHT, true},
    {SDLK_HOME, KEY_HOME, true}, {SDLK_END, KEY_END, true},   {SDLK_PAGEUP, KEY_PGUP, true},
    {SDLK_PAGEDOWN, KEY_PGDN, true}, {SDLK_INSERT, KEY_INS, true}, {SDLK_DELETE, KEY_DEL, true},
    {SDLK_F1, KEY_F1, true},    {SDLK_F2, KEY_F1 + 1, true}, {SDLK_F3, KEY_F1 + 2, true},
    {SDLK_F4, KEY_F1 + 3, true}, {SDLK_F5, KEY_F1 + 4, true}, {SDLK_F6, KEY_F1 + 5, true},
    {SDLK_F7, KEY_F1 + 6, true}, {SDLK_F8, KEY_F1 + 7, true}, {SDLK_F9, KEY_F1 + 8, true},
    {SDLK_F10, KEY_F10, true},
};

}  // namespace

bool window_key_codes(SDL_Keycode key, std::string& codes) {
  for (const KeyCode& k : KEYS) {
    if (k.key != key) continue;
    if (k.extended) codes.push_back('\0');
    codes.push_back(static_cast<char>(k.code));
    return true;
  }
  return false;
}

void window_text_codes(const char* utf8, std::string& codes) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8);
  const std::size_t size = std::strlen(utf8);
  for (std::size_t i = 0; i < size;) {
    const int length = utf8_sequence_length(bytes[i]);
    char32_t character = 0;
    std::uint8_t code = 0;
    // A malformed or cut-off sequence costs one byte, and decoding resumes at the next. The length
    // is checked against size first, so utf8_decode is not handed a sequence that runs past the
    // end.
    if (length == 0 || i + length > size || !utf8_decode(bytes + i, length, character)) {
      ++i;
      continue;
    }
    if (unicode_to_cp437(character, code)) codes.push_back(static_cast<char>(code));
    i += length;
  }
}

}  // namespace platform
