/*
 * Feeds raw terminal bytes to a KeyDecoder and compares what comes out on two separate channels:
 * key codes appended to the caller's deque, and mouse reports collected in decoder.pointer. An
 * unfinished sequence stays inside the decoder between calls of decoder_feed, so the tests of
 * split input keep one decoder throughout, while the table tests take a new one for each case.
 * decoder_finish settles a half key when no more bytes will come, and decoder_drop_half_key throws
 * it away. Neither of them ends a mouse report that has begun.
 */
#include "platform/console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// A new decoder for each call keeps one case's leftovers out of the next. With finish false the
// bytes still held stay out of the result: "\x1b[" gives "" then, but "\x1b[" when finished.
std::string decode(const std::string& bytes, bool finish = true) {
  KeyDecoder decoder;
  std::deque<std::uint8_t> codes;
  decoder_feed(decoder, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), codes);
  if (finish) decoder_finish(decoder, codes);
  return std::string(codes.begin(), codes.end());
}

// An extended key is two codes, a zero and then the scan code, so Up is 0, 72. The zero is made
// with a count because the literal "\0" alone would convert to an empty string.
std::string ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(KeyDecoder, TerminalSequencesGiveDosCodes) {
  struct Case {
    std::string bytes;
    std::string codes;
  };
  // A modifier parameter does not change the key: "\x1b[1;5A" gives the same 0, 72 as "\x1b[A".
  // Unknown but complete sequences such as "\x1b[99~" give nothing, while Esc before a byte that
  // starts no sequence gives both bytes. Characters without a code, such as €, vanish. A zero byte
  // becomes 0, 3, so a single zero never stands alone among the codes.
  const Case cases[] = {
      {"\x1b[A", ext(72)},     {"\x1b[B", ext(80)},      {"\x1b[C", ext(77)},     {"\x1b[D", ext(75)},
      {"\x1bOA", ext(72)},     {"\x1bOD", ext(75)},      {"\x1b[1;5A", ext(72)},  {"\x1b[H", ext(71)},
      {"\x1b[F", ext(79)},     {"\x1bOH", ext(71)},      {"\x1b[1~", ext(71)},    {"\x1b[4~", ext(79)},
      {"\x1b[7~", ext(71)},    {"\x1b[8~", ext(79)},     {"\x1b[2~", ext(82)},    {"\x1b[3~", ext(83)},
      {"\x1b[5~", ext(73)},    {"\x1b[6~", ext(81)},     {"\x1b[3;2~", ext(83)},  {"\x1bOP", ext(59)},
      {"\x1bOS", ext(62)},     {"\x1b[11~", ext(59)},    {"\x1b[15~", ext(63)},   {"\x1b[17~", ext(64)},
      {"\x1b[21~", ext(68)},   {"\x1b[[A", ext(59)},     {"\x1b[[E", ext(63)},    {"\x1b[Z", ext(15)},
      {"\r", "\r"},            {"\n", "\r"},             {"\r\n", "\r"},          {"\r\r", "\r\r"},
      {"\n\n", "\r\r"},        {"\x7f", "\b"},           {"\b", "\b"},            {"\t", "\t"},
      {"\x1b", "\x1b"},        {"\x1b\x1b", "\x1b\x1b"}, {"\x1bx", "\x1bx"},      {"\x1bOM", "\r"},
      {"é", "\x82"},           {"è", "\x8a"},            {"°", "\xf8"},           {"€", ""},
      {"☺", ""},               {std::string("\0", 1), ext(3)},
      {"\x1b[99~", ""},        {"\x1b[?1;2c", ""},       {"a\x1b[Ab", std::string("a") + ext(72) + "b"},
  };
  // The message leaves out the first byte, which is mostly the Esc. A case with empty bytes would
  // make substr(1) throw when it fails.
  for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.codes) << "bytes: " << c.bytes.substr(1);
}

TEST(KeyDecoder, HalfASequenceWaitsForItsEnd) {
  KeyDecoder decoder;
  std::deque<std::uint8_t> codes;
  const std::uint8_t first[] = {'x', 0x1b, '['};
  // The x is decided and comes out at once; only Esc and [ are held back.
  decoder_feed(decoder, first, 3, codes);
  EXPECT_EQ(std::string(codes.begin(), codes.end()), "x");
  EXPECT_TRUE(decoder_waiting(decoder));
  const std::uint8_t rest[] = {'B'};
  decoder_feed(decoder, rest, 1, codes);
  std::string expected = "x";
  expected += ext(80);
  // The deque is never emptied here, so the x from the first feed is still in front of the Down
  // key.
  EXPECT_EQ(std::string(codes.begin(), codes.end()), expected);
  EXPECT_FALSE(decoder_waiting(decoder));
}

TEST(KeyDecoder, SplitUtf8AndSplitCrLf) {
  KeyDecoder decoder;
  std::deque<std::uint8_t> codes;
  const std::uint8_t e_acute[] = {0xC3, 0xA9};
  // Only 0xC3 is passed, the first of the two bytes of é; the code 0x82 can come only after the
  // second.
  decoder_feed(decoder, e_acute, 1, codes);
  EXPECT_TRUE(codes.empty());
  decoder_feed(decoder, e_acute + 1, 1, codes);
  const std::uint8_t cr = '\r', lf = '\n';
  // The carriage return gives its Enter at once. The decoder has to remember it across calls, or
  // the line feed in the next feed would count as a second Enter.
  decoder_feed(decoder, &cr, 1, codes);
  decoder_feed(decoder, &lf, 1, codes);
  EXPECT_EQ(std::string(codes.begin(), codes.end()), "\x82\r");
}

TEST(KeyDecoder, AnEscapeWhoseSequenceNeverCameIsEscThenItsBytes) {
  EXPECT_EQ(decode("\x1b["), "\x1b[");
  EXPECT_EQ(decode("\x1bO"), "\x1bO");
  EXPECT_EQ(decode("\x1b[1;"), "\x1b[1;");
  EXPECT_EQ(decode("\x1b[", false), "");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Writes the reports as text in order of arrival, parted by blanks: action, button (or wheel
// step), column,row and, if not zero, the modifiers. A press of button 0 at 1,1 with modifiers 4
// reads "press 0 1,1 +4".
std::string reports_of(const KeyDecoder& decoder) {
  std::string text;
  for (const PointerReport& r : decoder.pointer) {
    // Indexed by the value of PointerReport::Action, so the words must keep the order of that
    // enum.
    static const char* const ACTIONS[] = {"press", "release", "motion", "wheel"};
    text += std::string(text.empty() ? "" : " ") + ACTIONS[int(r.action)] + " " +
            std::to_string(r.action == PointerReport::Action::Wheel ? r.wheel : r.button) + " " +
            std::to_string(r.column) + "," + std::to_string(r.row) +
            (r.modifiers ? " +" + std::to_string(r.modifiers) : "");
  }
  return text;
}

// Mouse reports are never keys: whole, malformed or cut off, the keys around them stay.
TEST(KeyDecoder, MouseReportsAreSwallowedWholeAndKeptApart) {
  // The first field of a report combines flags: 32 marks motion, 64 and 65 are the wheel steps 1
  // and -1, and 4, 8 and 16 are modifiers. So 40 is motion with modifier 8, and 28 is a press with
  // all three. The X10 form sends each value as one byte raised by 32: '#', '"', '#' are 35, 34,
  // 35 and mean 3, 2, 3. The x behind the malformed reports shows that keys are read again right
  // after them.
  struct Case {
    const char* name;
    std::string bytes;
    std::string codes;
    std::string reports;
  } cases[] = {
      {"left press", "\x1b[<0;10;5M", "", "press 0 10,5"},
      {"drag and release", "\x1b[<32;11;5M\x1b[<32;12;6M\x1b[<0;12;6m", "",
       "motion 0 11,5 motion 0 12,6 release 0 12,6"},
      {"right press", "\x1b[<2;1;1M", "", "press 2 1,1"},
      {"wheel away, toward", "\x1b[<64;3;4M\x1b[<65;3;4M", "", "wheel 1 3,4 wheel -1 3,4"},
      {"modifiers", "\x1b[<4;1;1M\x1b[<40;1;1M\x1b[<16;1;1M\x1b[<28;2;2M", "",
       "press 0 1,1 +4 motion 0 1,1 +8 press 0 1,1 +16 press 0 2,2 +28"},
      {"large cells", "\x1b[<32;1234;567M", "", "motion 0 1234,567"},
      {"sideways wheel, extra button, wheel release", "\x1b[<66;1;1M\x1b[<128;1;1M\x1b[<64;1;1m", "", ""},
      {"keys around a report", "a\x1b[<0;1;1Mb", "ab", "press 0 1,1"},
      {"two fields", "\x1b[<0;1Mx", "x", ""},
      {"four fields", "\x1b[<0;1;2;3Mx", "x", ""},
      {"empty field", "\x1b[<;1;2Mx", "x", ""},
      {"another parameter byte", "\x1b[<0:1;2Mx", "x", ""},
      {"another final byte", "\x1b[<0;1;2Ax", "x", ""},
      {"broken off by a control byte", "\x1b[<0;1\rx", "\rx", ""},
      {"broken off by another key", "\x1b[<0;1\x1b[A", ext(72), ""},
      {"X10 press, release", "\x1b[M !!\x1b[M#\"#", "", "press 0 1,1 release 3 2,3"},
      {"X10 wheel", "\x1b[Ma!!", "", "wheel -1 1,1"},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    std::deque<std::uint8_t> codes;
    decoder_feed(decoder, reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size(), codes);
    decoder_finish(decoder, codes);
    EXPECT_EQ(std::string(codes.begin(), codes.end()), c.codes) << c.name;
    EXPECT_EQ(reports_of(decoder), c.reports) << c.name;
  }
}

// A report cut off at the end of a read waits for its end, even when the bytes go quiet
// for a while and even across the drop of typed-ahead keys; a half key does not survive.
TEST(KeyDecoder, ACutOffReportWaitsForItsEnd) {
  KeyDecoder decoder;
  std::deque<std::uint8_t> codes;
  auto feed = [&](const std::string& bytes) {
    decoder_feed(decoder, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), codes);
  };
  feed("\x1b[<32;1");
  EXPECT_FALSE(decoder_waiting(decoder));  // nothing for a quiet input to decide
  decoder_finish(decoder, codes);
  decoder_drop_half_key(decoder);
  // The 0 continues the column begun before the pause: 1 and 0 make 10. Had finish or drop
  // discarded the beginning, these bytes would come out as typed keys.
  feed("0;5M");
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(reports_of(decoder), "motion 0 10,5");

  feed("\x1b[");
  EXPECT_TRUE(decoder_waiting(decoder));
  decoder_drop_half_key(decoder);
  // With Esc and [ dropped, q is a plain key and not the end of a sequence.
  feed("q");
  EXPECT_EQ(std::string(codes.begin(), codes.end()), "q");
}

// Reports nobody takes (a text prompt, a script) do not pile up.
TEST(KeyDecoder, OnlyTheLatestReportsAreKept) {
  KeyDecoder decoder;
  std::deque<std::uint8_t> codes;
  std::string bytes;
  // The column numbers the reports from 1 to 1000, so the last element tells whether the newest
  // were kept.
  for (int column = 1; column <= 1000; ++column) bytes += "\x1b[<32;" + std::to_string(column) + ";1M";
  decoder_feed(decoder, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), codes);
  ASSERT_LE(decoder.pointer.size(), 100u);
  EXPECT_EQ(decoder.pointer.back().column, 1000);
}

}  // namespace
}  // namespace platform
