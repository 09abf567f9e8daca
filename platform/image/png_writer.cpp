#include "platform/image/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <new>
#include <span>

#include "platform/base/shared_pool.h"

namespace platform {

namespace {

// Rows are compressed in bands of about this many bytes, side by side. Each band starts
// with an empty window: a lit 1280x1024 picture's 21 bands make a file 1.5% larger than one
// stream (bands of 32 KiB, 4.4%; of 96 KiB, 0.7% in half the threads; BM_PngEncode). The
// bands' size, not the threads, cuts them, so any thread count makes the same bytes.
constexpr std::size_t BAND_BYTES = 64 * 1024;

void put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  bytes.insert(bytes.end(), {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                             static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

void put_chunk(std::vector<std::uint8_t>& bytes, const char (&type)[5], std::span<const std::uint8_t> data) {
  put32(bytes, static_cast<std::uint32_t>(data.size()));
  const auto* name = reinterpret_cast<const std::uint8_t*>(type);
  bytes.insert(bytes.end(), name, name + 4);
  bytes.insert(bytes.end(), data.begin(), data.end());
  uLong crc = crc32(0, name, 4);
  if (!data.empty()) crc = crc32_z(crc, data.data(), data.size());  // no data would be "the initial value"
  put32(bytes, static_cast<std::uint32_t>(crc));
}

// One band of rows as raw deflate, ended by a full flush (the last band by the stream's
// end) so that the bands join into one stream, and the Adler-32 of its filtered rows.
struct Band {
  std::vector<std::uint8_t> rows;  // each row after its filter byte, 0 (none)
  std::vector<std::uint8_t> deflated;
  uLong adler = 1;
  bool compressed = false;
};

bool deflate_band(Band& band, bool last, int level) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  band.deflated.resize(deflateBound(&stream, band.rows.size()) + 16);
  stream.next_in = band.rows.data();
  stream.avail_in = static_cast<uInt>(band.rows.size());
  stream.next_out = band.deflated.data();
  stream.avail_out = static_cast<uInt>(band.deflated.size());
  const int result = deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
  const bool done = last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0;
  band.deflated.resize(stream.total_out);
  deflateEnd(&stream);
  band.adler = adler32_z(1, band.rows.data(), band.rows.size());
  return done;
}

// Deflate with a window of 32 KiB, the level's speed class, and the check that makes the
// two bytes a multiple of 31, as zlib writes them.
void put_zlib_header(std::vector<std::uint8_t>& stream, int level) {
  const unsigned speed = level >= 0 && level < 2 ? 0 : level >= 0 && level < 6 ? 1 : level == 6 || level < 0 ? 2 : 3;
  unsigned header = 0x7800 | speed << 6;
  header += 31 - header % 31;
  stream.assign({static_cast<std::uint8_t>(header >> 8), static_cast<std::uint8_t>(header)});
}

// The zlib stream of the rows: its header, the bands in order, the Adler-32 of them all.
bool image_data(int width, int height, const std::uint8_t* pixels, int level, std::vector<std::uint8_t>& stream) {
  const auto row_bytes = static_cast<std::size_t>(width) + 1;
  const int band_rows = static_cast<int>(std::max<std::size_t>(1, BAND_BYTES / row_bytes));
  std::vector<Band> bands(static_cast<std::size_t>((height + band_rows - 1) / band_rows));
  shared_pool().run(static_cast<int>(bands.size()), [&](int n) {
    Band& band = bands[static_cast<std::size_t>(n)];
    const int first = n * band_rows, end = std::min(height, first + band_rows);
    band.rows.reserve(static_cast<std::size_t>(end - first) * row_bytes);
    for (int y = first; y < end; ++y) {
      const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
      band.rows.push_back(0);
      band.rows.insert(band.rows.end(), row, row + width);
    }
    band.compressed = deflate_band(band, n + 1 == static_cast<int>(bands.size()), level);
  });
  put_zlib_header(stream, level);
  uLong adler = 1;
  for (const Band& band : bands) {
    if (!band.compressed) return false;
    stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rows.size()));
  }
  put32(stream, static_cast<std::uint32_t>(adler));
  return true;
}

// The chunks the file has always had: the header, sRGB (the palette's colours are plain
// screen colours), the palette, the rows unfiltered (filters do not pay on indexes), the end.
void put_file(int width, int height, const Palette& palette, const std::vector<std::uint8_t>& stream,
              std::vector<std::uint8_t>& bytes) {
  static constexpr std::uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  bytes.assign(std::begin(SIGNATURE), std::end(SIGNATURE));
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed, deflate, rows as filtered, not interlaced
  put_chunk(bytes, "IHDR", header);
  const std::uint8_t perceptual = 0;
  put_chunk(bytes, "sRGB", {&perceptual, 1});
  std::vector<std::uint8_t> colours;
  for (const Rgb6& entry : palette)
    colours.insert(colours.end(), {static_cast<std::uint8_t>(entry.r << 2), static_cast<std::uint8_t>(entry.g << 2),
                                   static_cast<std::uint8_t>(entry.b << 2)});
  put_chunk(bytes, "PLTE", colours);
  put_chunk(bytes, "IDAT", stream);
  put_chunk(bytes, "IEND", {});
}

}  // namespace

bool png8_bytes(int width, int height, const std::uint8_t* pixels, const Palette& palette,
                std::vector<std::uint8_t>& bytes, int level) {
  bytes.clear();
  if (width < 1 || height < 1) return false;
  try {
    std::vector<std::uint8_t> stream;
    if (!image_data(width, height, pixels, level, stream)) return false;
    put_file(width, height, palette, stream, bytes);
    return true;
  } catch (const std::bad_alloc&) {
    bytes.clear();
    return false;
  }
}

}  // namespace platform
