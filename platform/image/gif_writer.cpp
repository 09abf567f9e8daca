/*
 * Encodes pages as a looping animated GIF into a byte vector. gif_bytes opens a giflib encoder
 * whose output goes through append_bytes, and put_frames writes the screen description and the
 * loop block, then for each frame its timing followed by its pixels. The first frame's palette
 * serves the whole file; a frame with other colours carries its own. The stream is sequential, so
 * the order of these calls is the order of the file.
 */
#include "platform/image/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// The part of a page a frame stores.
struct Rectangle {
  int left = 0, top = 0, width = 0, height = 0;
};

// giflib compares the returned count with the length it asked for and takes a difference as a
// failed write. UserData is the vector given to EGifOpen, which must live until the file is
// closed.
int append_bytes(GifFileType* file, const GifByteType* data, int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(file->UserData);
  bytes->insert(bytes->end(), data, data + length);
  return length;
}

struct ColorMapFree {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, ColorMapFree>;

ColorMap color_map(const Palette& palette) {
  GifColorType colors[256];
  for (std::size_t i = 0; i < palette.size(); ++i)
    colors[i] = {static_cast<GifByteType>(palette[i].r << 2), static_cast<GifByteType>(palette[i].g << 2),
                 static_cast<GifByteType>(palette[i].b << 2)};
  return ColorMap(GifMakeMapObject(256, colors));
}

// The smallest rectangle holding every pixel that differs; one pixel when none does, since
// every frame takes its time on screen.
Rectangle changed_part(int width, int height, const std::uint8_t* before, const std::uint8_t* after) {
  const auto row_differs = [&](int y) {
    return std::memcmp(before + std::size_t(y) * width, after + std::size_t(y) * width, std::size_t(width)) != 0;
  };
  // The second search needs no bound: once a differing row is found from the top, it stops there
  // at the latest.
  int top = 0, bottom = height - 1;
  while (top < height && !row_differs(top)) ++top;
  if (top == height) return {0, 0, 1, 1};
  while (!row_differs(bottom)) --bottom;
  // Starts inside out, and each row can only widen the span. In a page 8 wide, a row differing at
  // columns 3 and 5 sets left to 3 and right to 5; a later row differing only at column 1 moves
  // left to 1. Columns already inside the span are not compared again.
  int left = width - 1, right = 0;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* a = before + std::size_t(y) * width;
    const std::uint8_t* b = after + std::size_t(y) * width;
    int x = 0;
    while (x < left && a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = width - 1;
    while (x > right && a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

// Loops for ever: the application extension browsers read.
bool put_loop(GifFileType* file) {
  static const GifByteType NETSCAPE[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // Sub-block number 1, then the loop count as two bytes, low one first; a count of 0 means
  // without end.
  static const GifByteType FOREVER[] = {1, 0, 0};
  return EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(file, sizeof NETSCAPE, NETSCAPE) == GIF_OK &&
         EGifPutExtensionBlock(file, sizeof FOREVER, FOREVER) == GIF_OK && EGifPutExtensionTrailer(file) == GIF_OK;
}

// What is shown stays under the next frame's rectangle.
bool put_timing(GifFileType* file, int delay) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
  return EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_OK;
}

bool put_frame(GifFileType* file, int width, const GifFrame& frame, const Rectangle& part,
               const ColorMapObject* own_colors) {
  // A null own_colors makes the frame use the palette of the screen description. After this giflib
  // expects exactly part.height lines of part.width pixels.
  if (EGifPutImageDesc(file, part.left, part.top, part.width, part.height, false, own_colors) != GIF_OK) return false;
  for (int y = part.top; y < part.top + part.height; ++y) {
    // giflib's line is not const, though it only reads it.
    auto* line = const_cast<GifPixelType*>(frame.pixels + std::size_t(y) * width + part.left);
    if (EGifPutLine(file, line, part.width) != GIF_OK) return false;
  }
  return true;
}

bool put_frames(GifFileType* file, int width, int height, std::span<const GifFrame> frames, int delay) {
  const ColorMap screen_colors = color_map(frames.front().palette);
  // Selects GIF89a, which the loop and timing extensions need; it must come before the screen
  // description, which writes the version.
  EGifSetGifVersion(file, true);
  if (EGifPutScreenDesc(file, width, height, 8, 0, screen_colors.get()) != GIF_OK || !put_loop(file)) return false;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Indexes can be compared only under one palette: after a palette change an equal index may
    // show another colour, so the whole page is stored, as it is for the first frame.
    const bool same_colors = i > 0 && frames[i].palette == frames[i - 1].palette;
    const Rectangle part = same_colors ? changed_part(width, height, frames[i - 1].pixels, frames[i].pixels)
                                       : Rectangle{0, 0, width, height};
    // Compared with the first frame, not the previous one, since a frame's own palette does not
    // carry over to the next.
    const ColorMap own_colors = frames[i].palette == frames.front().palette ? nullptr : color_map(frames[i].palette);
    if (!put_timing(file, delay) || !put_frame(file, width, frames[i], part, own_colors.get())) return false;
  }
  return true;
}

}  // namespace

bool gif_bytes(int width, int height, std::span<const GifFrame> frames, int delay,
               std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (frames.empty()) return false;
  int error = 0;
  GifFileType* file = EGifOpen(&bytes, append_bytes, &error);
  if (file == nullptr) return false;
  const bool encoded = put_frames(file, width, height, frames, delay);
  // Closing stands first so that it runs even after a failed encoding: it frees the encoder as
  // well as ending the file. After false, bytes may hold part of a file.
  return EGifCloseFile(file, &error) == GIF_OK && encoded;
}

}  // namespace platform
