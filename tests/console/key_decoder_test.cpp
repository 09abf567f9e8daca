#include "platform/console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

std::string decode(const std::string& bytes, bool finish = true) {
  KeyDecoder decoder;
  std::deque<std::uint8_t> codes;
  decoder_feed(decoder, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), codes);
  if (finish) decoder_finish(decoder, codes);
  return std::string(codes.begin(), codes.end());
}

std::string ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(KeyDecoder, TerminalSequencesGiveDosCodes) {
  struct Case {
    std::string bytes;
    std::string codes;
  };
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
  for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.codes) << "bytes: " << c.bytes.substr(1);
}

TEST(KeyDecoder, HalfASequenceWaitsForItsEnd) {
  KeyDecoder decoder;
  std::deque<std::uint8_t> codes;
  const std::uint8_t first[] = {'x', 0x1b, '['};
  decoder_feed(decoder, first, 3, codes);
  EXPECT_EQ(std::string(codes.begin(), codes.end()), "x");
  EXPECT_TRUE(decoder_waiting(decoder));
  const std::uint8_t rest[] = {'B'};
  decoder_feed(decoder, rest, 1, codes);
  std::string expected = "x";
  expected += ext(80);
  EXPECT_EQ(std::string(codes.begin(), codes.end()), expected);
  EXPECT_FALSE(decoder_waiting(decoder));
}

TEST(KeyDecoder, SplitUtf8AndSplitCrLf) {
  KeyDecoder decoder;
  std::deque<std::uint8_t> codes;
  const std::uint8_t e_acute[] = {0xC3, 0xA9};
  decoder_feed(decoder, e_acute, 1, codes);
  EXPECT_TRUE(codes.empty());
  decoder_feed(decoder, e_acute + 1, 1, codes);
  const std::uint8_t cr = '\r', lf = '\n';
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
