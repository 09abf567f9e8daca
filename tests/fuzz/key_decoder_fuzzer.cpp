// Any bytes from a terminal: they decode into DOS key codes, whole or in pieces, and
// nothing is held back once the input has gone quiet.
#include <algorithm>
#include <deque>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/key_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using Codes = std::deque<std::uint8_t>;
using fuzz::check;

constexpr std::size_t LONGEST_SEQUENCE = 32;  // the decoder gives up on longer ones

bool is_scan_code(std::uint8_t code) {
  switch (code) {
    case platform::KEY_CTRL_AT: case platform::KEY_SHIFT_TAB:
    case platform::KEY_HOME: case platform::KEY_UP: case platform::KEY_PGUP:
    case platform::KEY_LEFT: case platform::KEY_RIGHT: case platform::KEY_END:
    case platform::KEY_DOWN: case platform::KEY_PGDN: case platform::KEY_INS: case platform::KEY_DEL:
      return true;
    default:
      return code >= platform::KEY_F1 && code <= platform::KEY_F10;
  }
}

// Every 0 opens an extended key and is followed by its scan code; no ordinary key is a LF
// (Enter is 13) or a DEL (Backspace is 8).
void check_codes(const Codes& codes) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == 0) {
      check(i + 1 < codes.size() && is_scan_code(codes[i + 1]), "an extended key is 0 and a scan code");
      ++i;
    } else {
      check(codes[i] != '\n' && codes[i] != 127, "LF and DEL come out as Enter and Backspace");
    }
  }
}

Codes decode(const std::uint8_t* data, std::size_t size, std::size_t piece) {
  platform::KeyDecoder decoder;
  Codes codes;
  for (std::size_t at = 0; at < size; at += piece)
    platform::decoder_feed(decoder, data + at, std::min(piece, size - at), codes);
  platform::decoder_finish(decoder, codes);
  check(!platform::decoder_waiting(decoder), "nothing is held once the input is quiet");
  return codes;
}

// A control sequence longer than the decoder waits for: where the reads end then decides.
bool has_overlong_sequence(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + 1 < size; ++i) {
    if (data[i] != platform::KEY_ESCAPE || data[i + 1] != '[') continue;
    std::size_t end = i + 2;
    while (end < size && data[end] >= 0x20 && data[end] <= 0x3F) ++end;
    if (end - i >= LONGEST_SEQUENCE) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Codes whole = decode(data, size, size == 0 ? 1 : size);
  check_codes(whole);
  // Reads of one byte, and of a few bytes: a terminal may hand a key over in any pieces.
  for (std::size_t piece : {std::size_t{1}, std::size_t{3}}) {
    const Codes pieces = decode(data, size, piece);
    check_codes(pieces);
    if (!has_overlong_sequence(data, size)) check(pieces == whole, "pieces decode as the whole");
  }
  return 0;
}
