#include "platform/image/png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/base/shared_pool.h"
#include "tests/tools/png_reading.h"

namespace {

struct PageCase {
  const char* name;
  int width, height;
  int runs;  // pixels repeat in runs of this length: 1 is noise that does not compress
};

std::vector<std::uint8_t> page_of(const PageCase& c) {
  std::mt19937 random(7);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
  std::uint8_t value = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (i % static_cast<std::size_t>(c.runs) == 0) value = static_cast<std::uint8_t>(random());
    pixels[i] = value;
  }
  return pixels;
}

platform::Palette palette_of() {
  platform::Palette palette{};
  for (int i = 0; i < 256; ++i)
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(63 - i % 64),
                                            static_cast<std::uint8_t>(i / 4)};
  return palette;
}

// The file decodes to its indexes and palette whether its rows make one band or many (a
// band of a few long rows, bands of many short ones, a last band of one row), and its bytes
// are the same for any number of threads.
TEST(PngWriterTest, BandsJoinIntoOneStreamOfThePagesIndexes) {
  const PageCase cases[] = {
      {"one pixel", 1, 1, 1},
      {"one column, many bands", 1, 200000, 5},
      {"noise, a band and a row", 1280, 51 + 1, 1},  // bands of 64 KiB: 51 rows of 1281 bytes
      {"a lit page's size", 1280, 1024, 37},
      {"the small picture", 640, 480, 300},
  };
  const platform::Palette palette = palette_of();
  for (const PageCase& c : cases) {
    const std::vector<std::uint8_t> pixels = page_of(c);
    std::vector<std::vector<std::uint8_t>> files;
    for (int threads : {1, 2, 7}) {
      platform::use_shared_threads(threads);
      files.emplace_back();
      ASSERT_TRUE(platform::png8_bytes(c.width, c.height, pixels.data(), palette, files.back())) << c.name;
    }
    platform::use_shared_threads(0);
    EXPECT_EQ(files[1], files[0]) << c.name << " on 2 threads";
    EXPECT_EQ(files[2], files[0]) << c.name << " on 7 threads";
    const test_tools::Bitmap read = test_tools::read_png(std::string(files[0].begin(), files[0].end()));
    ASSERT_EQ(read.width, c.width) << c.name;
    ASSERT_EQ(read.height, c.height) << c.name;
    EXPECT_TRUE(read.pixels == pixels) << c.name;
    for (int i = 0; i < 256; ++i) {
      const auto& p = palette[static_cast<std::size_t>(i)];
      const std::vector<std::uint8_t> bgr0(read.palette.begin() + 4 * i, read.palette.begin() + 4 * i + 4);
      ASSERT_EQ(bgr0, (std::vector<std::uint8_t>{static_cast<std::uint8_t>(p.b << 2), static_cast<std::uint8_t>(p.g << 2),
                                                static_cast<std::uint8_t>(p.r << 2), 0}))
          << c.name << " colour " << i;
    }
  }
}

TEST(PngWriterTest, AnEmptyPageIsNoFile) {
  std::vector<std::uint8_t> bytes{1, 2, 3};
  EXPECT_FALSE(platform::png8_bytes(0, 10, nullptr, palette_of(), bytes));
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
