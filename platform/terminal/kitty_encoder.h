#pragma once
// A page as one kitty graphics image: the page's own PNG (png_writer.h), in base64, in
// chunks of at most KITTY_CHUNK bytes, each its own ESC _ G ... ESC \ with m=1 while more
// follow and m=0 on the last. The first chunk transmits and places the image at the cursor
// as image image_id, placement 1, with no answer (q=2) and the cursor left where it is
// (C=1): sending the next frame with the same ids replaces this one in the terminal
// instead of stacking images.
#include <cstdint>
#include <string>

#include "platform/raster/kit.h"

namespace platform {

constexpr std::size_t KITTY_CHUNK = 4096;

// Empty when the page cannot be encoded.
std::string kitty_image(int width, int height, const std::uint8_t* pixels, const Palette& palette,
                        int image_id);

// Removes the image and its data from the terminal.
std::string kitty_delete(int image_id);

std::string base64(const std::uint8_t* bytes, std::size_t size);

}  // namespace platform
