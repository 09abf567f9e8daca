/*
 * Turns a compact text table of line drawings into lists of points and tells which character each
 * drawing stands for. The table is constant data; the first call of glyph_strokes parses all of it
 * into a static font, and later calls only index that. glyph_character reads the table directly
 * and needs no parsed font. Both lookups put the same substitute in place of a code outside the
 * table, so the strokes and the character given for a code come from the same row.
 */
#include "platform/raster/stroke_font.h"

#include <array>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// One row per code from 32. The strokes: a point is two hex digits "xy", '-' joins the
// points of a stroke, a blank starts the next stroke; "07-77" is the line (0,7)-(7,7).
// The character a glyph shows as text, where it is not the code's own ASCII character.
struct GlyphRow {
  // Points sit at a fixed pitch of three characters, two digits and one separator, so exactly one
  // blank may stand between strokes; a second one would shift the points after it. An empty string
  // is a glyph with nothing to draw.
  std::string_view strokes;
  char32_t shown = 0;
};

// A row is found by its position alone, code - 32, so the order is the key: 'A' is 65 and
// therefore row 33, counted from 0. The numbers at the right are not read, and a row inserted or
// removed shifts every glyph after it. Too many rows do not compile, but rows missing at the end
// would silently become empty glyphs.
constexpr std::array<GlyphRow, 96> GLYPH_DATA = {{
    {""},                                                    // 32 blank
    {"30-3f-09", U'⎷'},                                      // 33 foot of a radical
    {"3f-37-77", U'┌'},                                      // 34 top corner of a radical
    {"23-2a 43-4a 05-65 08-68"},                             // 35 #
    {"03-12-22-33-63-72 22-2b 53-5b", U'π'},                 // 36 pi
    {"0b-62 02-12-13-03-02 5a-6a-6b-5b-5a"},                 // 37 %
    {"6b-15-13-22-32-43-44-08-0a-1b-3b-69"},                 // 38 &
    {"32-34"},                                               // 39 '
    {"42-24-29-4b"},                                         // 40 (
    {"22-44-49-2b"},                                         // 41 )
    {"34-3a 15-59 19-55"},                                   // 42 *
    {"17-57 35-39"},                                         // 43 +
    {"3a-3b-2d"},                                            // 44 ,
    {"17-57"},                                               // 45 -
    {"3a-4a-4b-3b-3a"},                                      // 46 .
    {"0b-62"},                                               // 47 /
    {"12-52-63-6a-5b-1b-0a-03-12 54-19"},                    // 48 0
    {"14-32-3b 1b-5b"},                                      // 49 1
    {"03-12-52-63-65-0b-6b"},                                // 50 2
    {"03-12-52-63-65-56-26 56-67-6a-5b-1b-0a"},              // 51 3
    {"52-08-68 52-5b"},                                      // 52 4
    {"62-02-06-56-67-6a-5b-1b-0a"},                          // 53 5
    {"52-22-04-0a-1b-5b-6a-68-57-07"},                       // 54 6
    {"02-62-63-2b"},                                         // 55 7
    {"12-52-63-65-56-16-05-03-12 16-07-0a-1b-5b-6a-67-56"},  // 56 8
    {"65-56-16-05-03-12-52-63-69-4b-1b"},                    // 57 9
    {"35-45-46-36-35 3a-4a-4b-3b-3a"},                       // 58 :
    {"35-45-46-36-35 4a-4b-3d"},                             // 59 ;
    {"53-17-5b"},                                            // 60 <
    {"15-55 19-59"},                                         // 61 =
    {"13-57-1b"},                                            // 62 >
    {"36-46-47-37", U'·'},                                   // 63 multiplication dot
    {"31-41-52-53-44-34-23-22-31", U'°'},                    // 64 degree ring
    {"0b-04-22-42-64-6b 07-67"},                             // 65 A
    {"0b-02-52-63-65-56-06 56-67-6a-5b-0b"},                 // 66 B
    {"63-52-12-03-0a-1b-5b-6a"},                             // 67 C
    {"02-42-64-69-4b-0b-02"},                                // 68 D
    {"62-02-0b-6b 06-46"},                                   // 69 E
    {"62-02-0b 06-46"},                                      // 70 F
    {"63-52-12-03-0a-1b-5b-6a-67-37"},                       // 71 G
    {"02-0b 62-6b 06-66"},                                   // 72 H
    {"12-52 1b-5b 32-3b"},                                   // 73 I
    {"22-62 52-5a-4b-1b-0a-09"},                             // 74 J
    {"02-0b 62-17-6b"},                                      // 75 K
    {"02-0b-6b"},                                            // 76 L
    {"0b-02-36-62-6b"},                                      // 77 M
    {"0b-02-6b-62"},                                         // 78 N
    {"12-52-63-6a-5b-1b-0a-03-12"},                          // 79 O
    {"0b-02-52-63-66-57-07"},                                // 80 P
    {"12-52-63-6a-5b-1b-0a-03-12 48-6b"},                    // 81 Q
    {"0b-02-52-63-66-57-07 37-6b"},                          // 82 R
    {"63-52-12-03-05-16-56-67-6a-5b-1b-0a"},                 // 83 S
    {"02-62 32-3b"},                                         // 84 T
    {"02-0a-1b-5b-6a-62"},                                   // 85 U
    {"02-3b-62"},                                            // 86 V
    {"02-1b-36-5b-62"},                                      // 87 W
    {"02-6b 62-0b"},                                         // 88 X
    {"02-36-62 36-3b"},                                      // 89 Y
    {"02-62-0b-6b"},                                         // 90 Z
    {"42-22-2b-4b"},                                         // 91 [
    {"02-6b"},                                               // 92 backslash
    {"22-42-4b-2b"},                                         // 93 ]
    {"15-32-55"},                                            // 94 ^
    {"30-3f", U'│'},                                         // 95 vertical piece
    {"07-77", U'─'},                                         // 96 horizontal piece
    {"15-55-66-6b 68-18-09-0a-1b-5b-6a"},                    // 97 a
    {"02-0b-5b-6a-66-55-15-06"},                             // 98 b
    {"66-55-15-06-0a-1b-5b-6a"},                             // 99 c
    {"62-6b-1b-0a-06-15-55-66"},                             // 100 d
    {"08-68-66-55-15-06-0a-1b-5b-6a"},                       // 101 e
    {"52-32-23-2b 05-45"},                                   // 102 f
    {"65-6d-5e-1e-0d 66-55-15-06-09-1a-5a-69"},              // 103 g
    {"02-0b 06-15-55-66-6b"},                                // 104 h
    {"32-33 15-35-3b 1b-5b"},                                // 105 i
    {"52-53 35-55-5d-4e-1e-0d"},                             // 106 j
    {"02-0b 55-08-5b"},                                      // 107 k
    {"12-32-3a-4b-5b"},                                      // 108 l
    {"0b-05 06-15-25-36-3b 36-45-55-66-6b"},                 // 109 m
    {"0b-05 06-15-55-66-6b"},                                // 110 n
    {"15-55-66-6a-5b-1b-0a-06-15"},                          // 111 o
    {"05-0e 06-15-55-66-6a-5b-1b-0a"},                       // 112 p
    {"65-6e 66-55-15-06-0a-1b-5b-6a"},                       // 113 q
    {"05-0b 07-25-55-66"},                                   // 114 r
    {"66-55-15-06-07-18-58-69-6a-5b-1b-0a"},                 // 115 s
    {"23-2a-3b-5b-6a 05-55"},                                // 116 t
    {"05-0a-1b-5b-6a 65-6b"},                                // 117 u
    {"05-3b-65"},                                            // 118 v
    {"05-1b-37-5b-65"},                                      // 119 w
    {"05-6b 65-0b"},                                         // 120 x
    {"05-09-1a-5a-69 65-6d-5e-1e-0d"},                       // 121 y
    {"05-65-0b-6b"},                                         // 122 z
    {"60-50-32-3f", U'⎛'},                                   // 123 top of a tall left bracket
    {"00-10-32-3f", U'⎞'},                                   // 124 top of a tall right bracket
    {"30-3d-5f-6f", U'⎝'},                                   // 125 foot of a tall left bracket
    {"30-3d-1f-0f", U'⎠'},                                   // 126 foot of a tall right bracket
    {"0b-05-32-65-6b-0b", U'⌂'},                             // 127 house
}};

// Relies on the digits standing before the letters in ASCII: '7' gives 7 and 'b' gives 11. Nothing
// is checked, and the letters must be lower case: 'A' would give 65 - 97 + 10 = -22.
int hex_digit(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

// Reads one point a turn and closes the stroke when a blank or the end of the text follows it.
// "30-3f-09" gives one stroke (3,0), (3,15), (0,9); "17-57 35-39" gives two strokes of two points.
std::vector<Stroke> parse_glyph(std::string_view text) {
  std::vector<Stroke> strokes;
  Stroke stroke;
  // Written as i + 1 < size() because size() - 1 would wrap round for an empty text; that text
  // runs no turn and gives no strokes.
  for (std::size_t i = 0; i + 1 < text.size(); i += 3) {
    stroke.push_back({hex_digit(text[i]), hex_digit(text[i + 1])});
    // The end test has to come first, since after the last point text[i + 2] lies past the view:
    // in "07-77" that point is at i = 3, and i + 2 is the size, 5.
    if (i + 2 >= text.size() || text[i + 2] == ' ') {
      strokes.push_back(std::move(stroke));
      // A moved-from vector has unspecified contents, so it is emptied explicitly before the next
      // stroke collects its points.
      stroke = {};
    }
  }
  return strokes;
}

std::array<std::vector<Stroke>, 96> parse_font() {
  std::array<std::vector<Stroke>, 96> font;
  // Keeps the table's order, so font[i] belongs to code 32 + i, the index both lookups compute.
  for (std::size_t i = 0; i < GLYPH_DATA.size(); ++i) font[i] = parse_glyph(GLYPH_DATA[i].strokes);
  return font;
}

}  // namespace

// The reference points into the static font, so a caller may keep it while the program runs and
// does not own it.
const std::vector<Stroke>& glyph_strokes(std::uint8_t code) {
  // Initialised once, on the first call, even when several threads make that call together.
  static const std::array<std::vector<Stroke>, 96> font = parse_font();
  // Has to happen before the subtraction: code 200 would index element 168 of 96, and code 10 a
  // negative one. Both become 35, which is element 3.
  if (code < GLYPH_FIRST || code > GLYPH_LAST) code = GLYPH_SUBSTITUTE;
  return font[code - GLYPH_FIRST];
}

char32_t glyph_character(std::uint8_t code) {
  // The code itself is replaced because it is also the fallback result below: 200 gives '#', not
  // character 200.
  if (code < GLYPH_FIRST || code > GLYPH_LAST) code = GLYPH_SUBSTITUTE;
  const char32_t shown = GLYPH_DATA[code - GLYPH_FIRST].shown;
  // A shown of 0 means the row names no character of its own, so 65 gives 'A' while 36 gives π.
  // The fallback lies within ASCII, whose codes are also the Unicode ones.
  return shown != 0 ? shown : code;
}

}  // namespace platform
