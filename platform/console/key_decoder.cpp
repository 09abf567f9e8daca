#include "platform/console/key_decoder.h"

#include "platform/base/dos_keys.h"
#include "platform/console/cp437.h"

namespace platform {
namespace {

constexpr std::size_t LONGEST_SEQUENCE = 32;  // longer unfinished sequences are noise
constexpr std::size_t MOST_REPORTS = 64;      // mouse reports nobody takes: only the latest count
constexpr std::uint8_t CSI_END_FIRST = 0x40, CSI_END_LAST = 0x7E;

using Bytes = std::vector<std::uint8_t>;
using Codes = std::deque<std::uint8_t>;

void extended(Codes& codes, std::uint8_t scan) {
  codes.push_back(0);
  codes.push_back(scan);
}

// Final letters shared by CSI and SS3 sequences; 0 when the letter names no key.
std::uint8_t letter_key(std::uint8_t letter) {
  switch (letter) {
    case 'A': return KEY_UP;
    case 'B': return KEY_DOWN;
    case 'C': return KEY_RIGHT;
    case 'D': return KEY_LEFT;
    case 'H': return KEY_HOME;
    case 'F': return KEY_END;
    case 'P': return KEY_F1;
    case 'Q': return KEY_F1 + 1;
    case 'R': return KEY_F1 + 2;
    case 'S': return KEY_F1 + 3;
    case 'Z': return KEY_SHIFT_TAB;
    default: return 0;
  }
}

// The number before '~' in CSI n ~ (or CSI n ; m ~).
std::uint8_t tilde_key(int number) {
  switch (number) {
    case 1: case 7: return KEY_HOME;
    case 2: return KEY_INS;
    case 3: return KEY_DEL;
    case 4: case 8: return KEY_END;
    case 5: return KEY_PGUP;
    case 6: return KEY_PGDN;
    case 11: case 12: case 13: case 14: case 15: return static_cast<std::uint8_t>(KEY_F1 + number - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<std::uint8_t>(KEY_F1 + number - 12);
    default: return 0;
  }
}

// b as a mouse report names it (see the header); false for what this program has no use
// for (a sideways wheel, the extra buttons).
bool pointer_report(int b, int column, int row, bool released, PointerReport& report) {
  report.column = column;
  report.row = row;
  report.modifiers = static_cast<std::uint8_t>(b & (POINTER_SHIFT | POINTER_META | POINTER_CONTROL));
  report.button = b & 3;
  if (b & 128) return false;
  if (b & 64) {
    if (released) return false;  // a notch is its press
    report.action = PointerReport::Action::Wheel;
    report.wheel = report.button == 0 ? 1 : -1;
    return report.button < 2;
  }
  using Action = PointerReport::Action;
  if (released) report.action = Action::Release;
  else if (b & 32) report.action = Action::Motion;
  else report.action = report.button == 3 ? Action::Release : Action::Press;  // X10 names no button released
  return true;
}

void keep_report(std::deque<PointerReport>& reports, int b, int column, int row, bool released) {
  PointerReport report;
  if (!pointer_report(b, column, row, released, report)) return;
  if (reports.size() == MOST_REPORTS) reports.pop_front();
  reports.push_back(report);
}

// CSI < b ; x ; y M or m at p[at]: bytes used, 0 while its end has not come.
std::size_t decode_sgr_pointer(const Bytes& p, std::size_t at, std::deque<PointerReport>& reports) {
  int numbers[3] = {0, 0, 0};
  int field = 0;
  bool digits = false, well_formed = true;
  for (std::size_t i = at + 3; i < p.size(); ++i) {
    const std::uint8_t b = p[i];
    if (b >= '0' && b <= '9') {
      if (field < 3 && numbers[field] < 100000) numbers[field] = numbers[field] * 10 + (b - '0');
      digits = true;
    } else if (b == ';') {
      well_formed = well_formed && digits;
      digits = false;
      ++field;
    } else if (b >= CSI_END_FIRST && b <= CSI_END_LAST) {
      if ((b == 'M' || b == 'm') && well_formed && digits && field == 2)
        keep_report(reports, numbers[0], numbers[1], numbers[2], b == 'm');
      return i - at + 1;
    } else if (b < 0x20 || b > 0x3F) {
      return i - at;  // broken off: what came of it goes, the byte is a key of its own
    } else {
      well_formed = false;
    }
  }
  return p.size() - at > LONGEST_SEQUENCE ? p.size() - at : 0;
}

// CSI M and three bytes at p[at]: bytes used, 0 while they have not all come.
std::size_t decode_x10_pointer(const Bytes& p, std::size_t at, bool final, std::deque<PointerReport>& reports) {
  constexpr std::size_t LENGTH = 6;
  if (p.size() - at < LENGTH) return final ? p.size() - at : 0;
  const int b = p[at + 3] - 32;
  if (b >= 0) keep_report(reports, b, p[at + 4] - 32, p[at + 5] - 32, false);
  return LENGTH;
}

// Bytes used by the sequence at p[at] (which is ESC), or 0 when it is not complete yet.
std::size_t decode_escape(const Bytes& p, std::size_t at, bool final, Codes& codes,
                          std::deque<PointerReport>& reports) {
  const std::size_t left = p.size() - at;
  auto lone_escape = [&] {
    codes.push_back(KEY_ESCAPE);
    return std::size_t{1};
  };
  if (left < 2) return final ? lone_escape() : 0;
  const std::uint8_t kind = p[at + 1];
  if (kind == 'O') {
    if (left < 3) return final ? lone_escape() : 0;
    const std::uint8_t letter = p[at + 2];
    if (letter == 'M') {
      codes.push_back(KEY_ENTER);
    } else if (std::uint8_t key = letter_key(letter)) {
      extended(codes, key);
    }
    return 3;
  }
  if (kind != '[') return lone_escape();  // Esc, then the next byte as a key of its own
  if (left >= 3 && p[at + 2] == '<') return decode_sgr_pointer(p, at, reports);
  if (left >= 3 && p[at + 2] == 'M') return decode_x10_pointer(p, at, final, reports);
  // The Linux console's F1-F5: ESC [ [ A .. ESC [ [ E.
  if (left >= 3 && p[at + 2] == '[') {
    if (left < 4) return final ? lone_escape() : 0;
    const std::uint8_t letter = p[at + 3];
    if (letter >= 'A' && letter <= 'E') extended(codes, static_cast<std::uint8_t>(KEY_F1 + letter - 'A'));
    return 4;
  }
  // CSI: parameter and intermediate bytes 0x20-0x3F, then a final byte 0x40-0x7E.
  int number = 0;
  bool first_parameter = true;
  for (std::size_t i = at + 2; i < p.size(); ++i) {
    const std::uint8_t b = p[i];
    if (b >= CSI_END_FIRST && b <= CSI_END_LAST) {
      if (b == '~') {
        if (std::uint8_t key = tilde_key(number)) extended(codes, key);
      } else if (std::uint8_t key = letter_key(b)) {
        extended(codes, key);
      }
      return i - at + 1;
    }
    if (b < 0x20 || b > 0x3F) return lone_escape();  // not a sequence after all
    if (b == ';') first_parameter = false;
    if (first_parameter && b >= '0' && b <= '9' && number < 1000) number = number * 10 + (b - '0');
  }
  if (final || left > LONGEST_SEQUENCE) return lone_escape();
  return 0;
}

// Bytes used by the UTF-8 character at p[at], or 0 when it is not complete yet.
std::size_t decode_utf8(const Bytes& p, std::size_t at, bool final, Codes& codes) {
  const int length = utf8_sequence_length(p[at]);
  if (length == 0) return 1;  // a stray byte: dropped
  if (p.size() - at < static_cast<std::size_t>(length)) return final ? 1 : 0;
  char32_t character;
  if (!utf8_decode(&p[at], length, character)) return 1;
  std::uint8_t code;
  // Below 128 CP437 codes are ASCII or control keys; a typed glyph must not become one.
  if (unicode_to_cp437(character, code) && code >= 128) codes.push_back(code);
  return static_cast<std::size_t>(length);
}

// Bytes used by the key at p[at], or 0 when it is not complete yet.
std::size_t decode_key(KeyDecoder& decoder, std::size_t at, bool final, Codes& codes) {
  const Bytes& p = decoder.pending;
  const std::uint8_t b = p[at];
  const bool after_cr = decoder.after_cr;
  decoder.after_cr = false;
  if (b == KEY_ESCAPE) {
    std::size_t used = decode_escape(p, at, final, codes, decoder.pointer);
    if (used == 0) decoder.after_cr = after_cr;
    return used;
  }
  if (b == '\r') {
    codes.push_back(KEY_ENTER);
    decoder.after_cr = true;
  } else if (b == '\n') {
    if (!after_cr) codes.push_back(KEY_ENTER);
  } else if (b == 127 || b == KEY_BACKSPACE) {
    codes.push_back(KEY_BACKSPACE);
  } else if (b == 0) {
    extended(codes, KEY_CTRL_AT);
  } else if (b < 0x80) {
    codes.push_back(b);
  } else {
    return decode_utf8(p, at, final, codes);
  }
  return 1;
}

void decode_pending(KeyDecoder& decoder, bool final, Codes& codes) {
  std::size_t at = 0;
  while (at < decoder.pending.size()) {
    std::size_t used = decode_key(decoder, at, final, codes);
    if (used == 0) break;
    at += used;
  }
  decoder.pending.erase(decoder.pending.begin(), decoder.pending.begin() + static_cast<long>(at));
}

}  // namespace

bool decoder_holds_report(const KeyDecoder& decoder) {
  const Bytes& p = decoder.pending;
  return p.size() >= 3 && p[0] == KEY_ESCAPE && p[1] == '[' && p[2] == '<';
}

void decoder_drop_report(KeyDecoder& decoder) {
  if (decoder_holds_report(decoder)) decoder.pending.clear();
}

void decoder_feed(KeyDecoder& decoder, const std::uint8_t* bytes, std::size_t count, Codes& codes) {
  decoder.pending.insert(decoder.pending.end(), bytes, bytes + count);
  decode_pending(decoder, false, codes);
}

bool decoder_waiting(const KeyDecoder& decoder) {
  return !decoder.pending.empty() && !decoder_holds_report(decoder);
}

void decoder_finish(KeyDecoder& decoder, Codes& codes) { decode_pending(decoder, true, codes); }

void decoder_drop_half_key(KeyDecoder& decoder) {
  if (!decoder_holds_report(decoder)) decoder.pending.clear();
  decoder.after_cr = false;
}

}  // namespace platform
