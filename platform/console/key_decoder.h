#pragma once
// Turns the bytes a terminal sends into the key codes of the DOS keyboard: ordinary keys as
// their CP437 code, extended keys as 0 and the scan code.
//
// Sequences understood (CSI is ESC [, SS3 is ESC O; modifiers such as ESC [ 1 ; 5 A are
// read as the plain key):
//   arrows        CSI A/B/C/D, SS3 A/B/C/D            -> 0 72 / 0 80 / 0 77 / 0 75
//   Home, End     CSI H/F, SS3 H/F, CSI 1~ 7~ / 4~ 8~ -> 0 71 / 0 79
//   Ins, Del      CSI 2~ / CSI 3~                     -> 0 82 / 0 83
//   PgUp, PgDn    CSI 5~ / CSI 6~                     -> 0 73 / 0 81
//   F1-F4         SS3 P-S, CSI 11~-14~, CSI [A-[D     -> 0 59 .. 0 62
//   F5-F10        CSI 15~ 17~ 18~ 19~ 20~ 21~, CSI [E -> 0 63 .. 0 68
//   Shift-Tab     CSI Z                               -> 0 15
//   Enter         CR, LF, CR LF, SS3 M                -> 13
//   Backspace     8 or 127                            -> 8
//   Esc           ESC when nothing follows it soon    -> 27
//   UTF-8         a character CP437 has above 127     -> its code (é 130); others dropped
//   mouse, SGR    CSI < b ; x ; y M (press, motion), m (release) -> no key: a PointerReport
//   mouse, X10    CSI M and three bytes, each 32 more than b, x, y -> no key: a PointerReport
// In a mouse report b is the button in its low two bits (0 left, 1 middle, 2 right), plus
// 4 shift, 8 meta, 16 control, 32 motion with the button held, and 64 for the wheel (64 away
// from the user, 65 toward); x and y are the cell, from 1. A report is never a key: one that
// is cut off is held until its end comes, also when the bytes pause (only a terminal sends
// it, so the next bytes are its rest) until the reader gives it up (decoder_drop_report),
// and a malformed one is dropped whole.
// Other complete sequences are dropped whole.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform {

// What one mouse report said.
struct PointerReport {
  enum class Action : std::uint8_t { Press, Release, Motion, Wheel };
  Action action = Action::Press;
  int button = 0;              // 0 left, 1 middle, 2 right, 3 none named (an X10 release, a bare motion)
  int wheel = 0;               // Wheel: 1 a notch away from the user, -1 toward
  int column = 0, row = 0;     // the cell, from 1
  std::uint8_t modifiers = 0;  // POINTER_SHIFT | POINTER_META | POINTER_CONTROL
};
enum PointerModifier : std::uint8_t { POINTER_SHIFT = 4, POINTER_META = 8, POINTER_CONTROL = 16 };

struct KeyDecoder {
  std::vector<std::uint8_t> pending;  // the start of a key whose end has not arrived
  bool after_cr = false;              // a LF right after CR belongs to the same Enter
  std::deque<PointerReport> pointer;  // mouse reports not taken yet, the latest few
};

void decoder_feed(KeyDecoder& decoder, const std::uint8_t* bytes, std::size_t count,
                  std::deque<std::uint8_t>& codes);
// True while held bytes may still become a longer key (ESC alone, half a sequence) and
// would be taken as they stand once no more come; a half mouse report only waits for its end.
bool decoder_waiting(const KeyDecoder& decoder);
// No more bytes are coming soon: what is held is taken as it stands (a lone ESC is Esc).
void decoder_finish(KeyDecoder& decoder, std::deque<std::uint8_t>& codes);
// The held bytes begin a mouse report whose end has not come.
bool decoder_holds_report(const KeyDecoder& decoder);
// A report whose end never came (the terminal broke it off): its bytes go, and what comes
// next is keys again.
void decoder_drop_report(KeyDecoder& decoder);
// The keys typed so far are being dropped: a half key goes too, but a half mouse report is
// kept so that its end is not taken as keys.
void decoder_drop_half_key(KeyDecoder& decoder);

}  // namespace platform
