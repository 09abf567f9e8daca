#pragma once
// SDL's keys and typed text as DOS key codes: characters as their CP437 code, Enter 13,
// Backspace 8, Tab 9, Esc 27, the cursor block and F1-F10 as 0 followed by the scan code.
#include <cstdint>
#include <string>

#include <SDL.h>

namespace platform {

// Appends the codes of a key press that does not come as text; false when it has none.
bool window_key_codes(SDL_Keycode key, std::string& codes);
// Appends the CP437 codes of typed UTF-8 text; characters without one are dropped.
void window_text_codes(const char* utf8, std::string& codes);

}  // namespace platform
