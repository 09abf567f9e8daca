// The frames the terminal display sends, taken apart again: a small sixel decoder and a
// kitty chunk reader with the PNG decoded turn them back into the page's colours, pixel for
// pixel; the tmux wrapper comes off again; tmux's answer says what the outer terminal draws.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/terminal/kitty_encoder.h"
#include "platform/image/colour_choice.h"
#include "platform/terminal/sixel_encoder.h"
#include "platform/terminal/terminal_multiplexer.h"
#include "platform/terminal/terminal_passthrough.h"
#include "tests/tools/png_reading.h"
#include "tests/tools/sixel_reading.h"

using namespace platform;

namespace {

// A picture as palette numbers, one byte a pixel, row after row: pixel (x, y) is at y * width + x,
// and pixels holds width * height bytes.
struct Page {
  int width, height;
  std::vector<std::uint8_t> pixels;
  Palette palette;
};

// Pages that reach the encoders' corners: a last band of fewer than six rows, long runs, a
// colour in every column, runs broken by single pixels, one colour only, one pixel.
std::vector<std::pair<const char*, Page>> pages() {
  Palette palette = VGA_DEFAULT_PALETTE;
  palette[200] = {63, 0, 31};
  palette[201] = {63, 0, 31};  // the same colour under two numbers stays two registers
  // Every page takes its own copy of palette when it is made, so entries 200 and 201 have to be
  // set before the first call. Whatever index returns is cut to a byte.
  auto page = [&](int width, int height, auto index) {
    Page p{width, height, std::vector<std::uint8_t>(std::size_t(width) * height), palette};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) p.pixels[std::size_t(y) * width + x] = std::uint8_t(index(x, y));
    return p;
  };
  // A fixed seed gives the same noise on every run. The shift takes bits 16 to 23 because the low
  // bits of such a generator repeat after a short period.
  std::uint32_t seed = 12345;
  auto noise = [&seed](int, int) { return (seed = seed * 1103515245u + 12345u) >> 16 & 255; };
  // Tests pick pages from this list by position, [1] for the stripes and [3] for the single
  // colour, so a new page belongs at the end.
  return {
      {"noise, 13 x 14", page(13, 14, noise)},
      {"stripes and runs", page(97, 23, [](int x, int y) { return x < 40 ? 16 : x < 90 ? 200 + (y & 1) : y % 7; })},
      {"a dot in a field", page(64, 12, [](int x, int y) { return x == 31 && y == 5 ? 15 : 0; })},
      {"one colour", page(20, 6, [](int, int) { return 255; })},
      {"one pixel", page(1, 1, [](int, int) { return 3; })},
  };
}

// --- sixel ---------------------------------------------------------------------------------

std::array<int, 3> percent_of(const Rgb6& c) { return {sixel_percent(c.r), sixel_percent(c.g), sixel_percent(c.b)}; }

// Registers are counted by palette number, not by colour. The striped page uses 16, 200, 201 and 0
// to 6, which makes ten registers although 200 and 201 look alike.
TEST(SixelImageTest, DecodesToThePageColoursWithOnlyTheColoursItUses) {
  for (const auto& [name, page] : pages()) {
    SCOPED_TRACE(name);
    const test_tools::SixelPicture picture = test_tools::decode_sixel(sixel_image(page.width, page.height, page.pixels.data(), page.palette));
    // The size has to match before the loop below, which indexes the decoded pixels by the page's
    // own count.
    ASSERT_EQ(picture.width, page.width);
    ASSERT_EQ(picture.height, page.height);
    std::set<int> used(page.pixels.begin(), page.pixels.end());
    EXPECT_EQ(picture.registers.size(), used.size());
    for (std::size_t i = 0; i < page.pixels.size(); ++i) {
      const int reg = picture.pixels[i];
      // A pixel that no register painted must stop the test here, since at() on the next line
      // would throw for it.
      ASSERT_TRUE(picture.registers.count(reg)) << "pixel " << i;
      EXPECT_EQ(picture.registers.at(reg), percent_of(page.palette[page.pixels[i]])) << "pixel " << i;
    }
  }
}

TEST(SixelImageTest, PercentKeepsEverySixBitLevelApartAndRepeatsLongRuns) {
  // Strictly rising over all 64 levels means that no two levels share a percentage, so rounding
  // never merges two page colours.
  for (int level = 1; level < 64; ++level) EXPECT_LT(sixel_percent(level - 1), sixel_percent(level));
  EXPECT_EQ(sixel_percent(0), 0);
  EXPECT_EQ(sixel_percent(63), 100);
  const Page one = pages()[3].second;  // 20 x 6 of one colour: one repeat
  // A sixel character is 63 plus its six row bits, so a full column is 63 + 63 = 126, the "~". The
  // string selects register 255 and repeats that column 20 times.
  EXPECT_NE(sixel_image(one.width, one.height, one.pixels.data(), one.palette).find("#255!20~"), std::string::npos);
}

// --- kitty ---------------------------------------------------------------------------------

std::string unbase64(const std::string& text) {
  static const std::string DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Bits collect at the low end and only the lowest count of them are still to be written; older
  // ones drift out at the top. For "YWI=", Y and W (24, 22) give 1558, and 1558 >> 4 is 97, "a",
  // with 4 bits left. I (8) makes 10 bits, which give 98, "b", and the last 2 bits are dropped at
  // the "=".
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    bits = bits << 6 | std::uint32_t(DIGITS.find(c));
    if ((count += 6) >= 8) out += char(bits >> (count -= 8) & 255);
  }
  return out;
}

// The two halves of one graphics sequence: keys is what stands between "\033_G" and the semicolon,
// payload the base64 from there to the closing "\033\\".
struct KittyChunk {
  std::string keys, payload;
};

// Splits a frame made of graphics sequences alone, each starting right where the last one ended. A
// wrong start is reported but reading goes on; a missing end stops the loop with the chunks found
// so far.
std::vector<KittyChunk> kitty_chunks(const std::string& frame) {
  std::vector<KittyChunk> chunks;
  std::size_t at = 0;
  while (at < frame.size()) {
    EXPECT_EQ(frame.compare(at, 3, "\033_G"), 0) << "at " << at;
    const std::size_t semicolon = frame.find(';', at), end = frame.find("\033\\", at);
    // A semicolon beyond the end belongs to a later chunk, and the payload length computed from it
    // would wrap around to a huge number.
    if (semicolon == std::string::npos || end == std::string::npos || semicolon > end) break;
    chunks.push_back({frame.substr(at + 3, semicolon - at - 3), frame.substr(semicolon + 1, end - semicolon - 1)});
    at = end + 2;
  }
  return chunks;
}

TEST(KittyImageTest, ChunksReassembleIntoThePagesOwnPng) {
  for (const auto& [name, page] : pages()) {
    SCOPED_TRACE(name);
    const auto chunks = kitty_chunks(kitty_image(page.width, page.height, page.pixels.data(), page.palette, 7));
    ASSERT_FALSE(chunks.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The 7 in i=7 is the image number passed above.
    EXPECT_EQ(chunks[0].keys.rfind("a=T,f=100,i=7,p=1,q=2,C=1,", 0), 0u) << chunks[0].keys;
    std::string data;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      EXPECT_LE(chunks[i].payload.size(), KITTY_CHUNK);
      const std::string more = i + 1 < chunks.size() ? "m=1" : "m=0";
      EXPECT_EQ(chunks[i].keys.substr(chunks[i].keys.size() - 3), more) << i;
      // The pieces are joined as text before decoding, because unbase64 stops at the first "=".
      data += chunks[i].payload;
    }
    const test_tools::Bitmap png = test_tools::read_png(unbase64(data));
    ASSERT_EQ(png.width, page.width);
    ASSERT_EQ(png.height, page.height);
    // The palette numbers themselves must survive, not just the colours: 200 and 201 may not be
    // merged.
    EXPECT_EQ(png.pixels, page.pixels);
    for (std::uint8_t index : page.pixels) {
      const Rgb6& c = page.palette[index];
      // The bitmap's palette has four bytes an entry, blue first. Six-bit components arrive
      // shifted up by two, so 63 is expected as 252. Entries that no pixel uses are not looked at.
      EXPECT_EQ(png.palette[4 * index + 2], c.r << 2);
      EXPECT_EQ(png.palette[4 * index + 1], c.g << 2);
      EXPECT_EQ(png.palette[4 * index], c.b << 2);
    }
  }
}

TEST(KittyImageTest, LargePagesGoInFullChunksAndBase64PadsTheTail) {
  // Noise hardly compresses, so the PNG stays long enough for several chunks; an even page could
  // fit in one and leave the loop below nothing to check.
  std::vector<std::uint8_t> noise(64 * 128);
  std::uint32_t seed = 1;
  for (std::uint8_t& pixel : noise) pixel = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
  const auto chunks = kitty_chunks(kitty_image(64, 128, noise.data(), VGA_DEFAULT_PALETTE, 1));
  ASSERT_GT(chunks.size(), 1u);
  // The last chunk holds the remainder and is left out of the comparison.
  for (std::size_t i = 0; i + 1 < chunks.size(); ++i) EXPECT_EQ(chunks[i].payload.size(), KITTY_CHUNK);
  // Lengths 0 to 4 cover every remainder by three: "a" needs two padding signs, "ab" one, "abc"
  // none, and the empty text stays empty.
  for (const char* text : {"", "a", "ab", "abc", "abcd"}) {
    const std::string s = text;
    EXPECT_EQ(unbase64(base64(reinterpret_cast<const std::uint8_t*>(s.data()), s.size())), s);
    EXPECT_EQ(base64(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()).size() % 4, 0u);
  }
  EXPECT_EQ(base64(reinterpret_cast<const std::uint8_t*>("ab"), 2), "YWI=");
}

// --- tmux ----------------------------------------------------------------------------------

// What tmux hands to the outer terminal: the contents of every wrapper, ESCs undoubled.
std::string unwrap(const std::string& wrapped) {
  const std::string head = "\033Ptmux;";
  std::string out;
  std::size_t at = 0;
  while (at < wrapped.size()) {
    EXPECT_EQ(wrapped.compare(at, head.size(), head), 0) << "at " << at;
    at += head.size();
    for (;;) {
      // ESCs are consumed in pairs, which tells a doubled one before a backslash from the
      // wrapper's end. In "\033\033\\\033\\" the first pair becomes one ESC, the backslash is
      // copied, and only then does "\033\\" close the wrapper.
      if (wrapped.compare(at, 2, "\033\033") == 0) out += '\033', at += 2;
      else if (wrapped.compare(at, 2, "\033\\") == 0) break;
      else out += wrapped[at++];
    }
    at += 2;
  }
  return out;
}

TEST(TmuxPassthroughTest, EachSequenceInAWrapperOfItsOwn) {
  const std::string frame = "\033[3;5H\033_Ga=T,m=1;AAAA\033\\\033_Gm=0;BBBB\033\\";
  const std::string wrapped = tmux_passthrough(frame);
  // The cursor move has no terminator of its own and travels in the first wrapper, ahead of the
  // picture sequence; each "\033\\" in the frame completes a wrapper.
  EXPECT_EQ(wrapped,
            "\033Ptmux;\033\033[3;5H\033\033_Ga=T,m=1;AAAA\033\033\\\033\\"
            "\033Ptmux;\033\033_Gm=0;BBBB\033\033\\\033\\");
  const Page page = pages()[1].second;
  const std::string sixel = sixel_image(page.width, page.height, page.pixels.data(), page.palette);
  EXPECT_EQ(unwrap(tmux_passthrough(sixel)), sixel);
}

TEST(TmuxAnswerTest, TheOuterTerminalAndThePassage) {
  // Columns and rows count from 1 and include tmux's status lines when they are at the top. Left
  // 40 and top 3 with one status line above give column 41, row 3 + 1 + 1 = 5; two status lines
  // above a pane at 0 give row 3; at the bottom they add nothing. The foot case expects sixel
  // though its feature list does not name it.
  const struct {
    const char* answer;
    bool answered, sixel, kitty, passthrough;
    int column, row;
  } cases[] = {
      {"xterm-kitty\tkitty(0.26.5)\tbpaste,title\t1\t0\t0\ton\tbottom\t10\t20", true, false, true, true, 1, 1},
      {"xterm-256color\tXTerm(380)\t256,sixel,title\ton\t40\t3\ton\ttop\t9\t18", true, true, false, true, 41, 5},
      {"foot\t\tbpaste\t0\t0\t0\t2\ttop\t0\t0", true, true, false, false, 1, 3},
      {"xterm-256color\tXTerm(380)\t256,RGB\tall\t0\t0\toff\ttop\t0\t0", true, false, false, true, 1, 1},
      {"xterm-256color\t\t\toff\t0\t0\ton\tbottom\t0\t0", true, false, false, false, 1, 1},
      {"no server running", false, false, false, false, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const OuterTerminal outer = read_tmux_answer(std::string(c.answer) + "\n");
    EXPECT_EQ(outer.answered, c.answered);
    EXPECT_EQ(outer.sixel, c.sixel);
    EXPECT_EQ(outer.kitty, c.kitty);
    EXPECT_EQ(outer.passthrough, c.passthrough);
    EXPECT_EQ(outer.pane_column, c.column);
    EXPECT_EQ(outer.pane_row, c.row);
  }
  EXPECT_EQ(read_tmux_answer("a\tb\tc\ton\t0\t0\ton\tbottom\t9\t18").cell_height, 18);
}

// --- colours of a shrunk picture --------------------------------------------------------

std::uint32_t rgb_of(const Rgb6& c) { return std::uint32_t(widen_component(c.r)) << 16 | widen_component(c.g) << 8 | widen_component(c.b); }

// The largest difference in any one component, in six-bit levels: {10, 20, 30} and {12, 20, 29}
// are 2 apart.
int farthest(const Rgb6& a, const Rgb6& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(ColourChoiceTest, FewColoursKeptExactlyAndManyCutIntoTheLimit) {
  // Four colours under a limit of four: each its own entry, every pixel its own colour.
  const Rgb6 four[] = {{0, 0, 0}, {63, 63, 63}, {10, 20, 30}, {63, 0, 31}};
  std::vector<std::uint32_t> pixels;
  // The step of 7 visits the four colours in the order 0, 3, 2, 1, ten times each, so neighbours
  // always differ.
  for (int i = 0; i < 40; ++i) pixels.push_back(rgb_of(four[i * 7 % 4]));
  // The same object serves every later call, so each call has to replace the previous result
  // completely.
  ChosenColours chosen;
  choose_colours(pixels.data(), pixels.size(), 4, chosen);
  ASSERT_EQ(chosen.count, 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(chosen.palette[chosen.indexes[i]], four[i * 7 % 4]) << i;

  // A grey ramp of 64 levels in 16 entries: each pixel within two levels of its own; in a
  // field of black with a little of every grey (a shrunk text) black stays whole.
  const struct {
    const char* name;
    // error is in levels. Sixteen entries for 64 greys leave about four greys to each, and an
    // entry of 2 for the greys 0 to 3 is at most 2 off. A single entry of 32 is 32 away from
    // black.
    int black_pixels, limit, error;
  } cases[] = {{"ramp", 0, 16, 2}, {"text on black", 5000, 16, 5}, {"ramp, one entry", 0, 1, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Rgb6> greys(std::size_t(c.black_pixels), Rgb6{0, 0, 0});
    for (std::uint8_t level = 0; level < 64; ++level) greys.push_back({level, level, level});
    pixels.clear();
    for (const Rgb6& g : greys) pixels.push_back(rgb_of(g));
    choose_colours(pixels.data(), pixels.size(), c.limit, chosen);
    ASSERT_EQ(chosen.count, c.limit);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      ASSERT_LE(farthest(chosen.palette[chosen.indexes[i]], greys[i]), c.error) << i;
    if (c.black_pixels) {
      // Pixel 0 is one of the black ones, which were put in first. It must come back exactly,
      // where the loop above would allow it 5 levels.
      EXPECT_EQ(chosen.palette[chosen.indexes[0]], (Rgb6{0, 0, 0}));
    }
  }
}

}  // namespace
