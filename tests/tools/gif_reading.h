#pragma once
// Reading back animated GIF files through giflib's own reader (DGifSlurp): each frame as it
// is shown, drawn over the ones before it, with its colours, its delay and the rectangle
// it stores. The test links giflib.
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test_tools {

struct ShownFrame {
  std::vector<std::uint8_t> pixels;  // the whole screen after the frame, top row first
  std::vector<std::uint8_t> rgb;     // its colours: red, green, blue each
  int delay = 0;                     // hundredths of a second
  int left = 0, top = 0, width = 0, height = 0;  // the part the frame stores
};

struct ShownGif {
  int width = 0, height = 0;
  std::vector<ShownFrame> frames;
  std::string error;  // giflib's reason when it cannot read the bytes
};

inline ShownGif read_gif(const std::string& bytes) {
  struct Source {
    const std::string& bytes;
    std::size_t at = 0;
  } source{bytes};
  const auto read = [](GifFileType* file, GifByteType* into, int length) {
    auto& s = *static_cast<Source*>(file->UserData);
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(length), s.bytes.size() - s.at);
    std::memcpy(into, s.bytes.data() + s.at, count);
    s.at += count;
    return static_cast<int>(count);
  };
  ShownGif gif;
  int error = 0;
  GifFileType* file = DGifOpen(&source, read, &error);
  if (file == nullptr || DGifSlurp(file) != GIF_OK) {
    gif.error = GifErrorString(file != nullptr ? file->Error : error);
    if (file != nullptr) DGifCloseFile(file, &error);
    return gif;
  }
  gif.width = file->SWidth;
  gif.height = file->SHeight;
  std::vector<std::uint8_t> screen(static_cast<std::size_t>(gif.width) * gif.height, 0);
  for (int i = 0; i < file->ImageCount; ++i) {
    const SavedImage& image = file->SavedImages[i];
    const GifImageDesc& part = image.ImageDesc;
    for (int y = 0; y < part.Height; ++y)
      std::memcpy(&screen[static_cast<std::size_t>(part.Top + y) * gif.width + part.Left],
                  image.RasterBits + static_cast<std::size_t>(y) * part.Width, static_cast<std::size_t>(part.Width));
    ShownFrame frame{screen, {}, 0, part.Left, part.Top, part.Width, part.Height};
    const ColorMapObject* colors = part.ColorMap != nullptr ? part.ColorMap : file->SColorMap;
    for (int c = 0; c < colors->ColorCount; ++c)
      frame.rgb.insert(frame.rgb.end(), {colors->Colors[c].Red, colors->Colors[c].Green, colors->Colors[c].Blue});
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(file, i, &control) == GIF_OK) frame.delay = control.DelayTime;
    gif.frames.push_back(std::move(frame));
  }
  DGifCloseFile(file, &error);
  return gif;
}

}  // namespace test_tools
