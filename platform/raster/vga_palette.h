#pragma once
// Palette entries of 6-bit components, and the palette every mode set starts from.
#include <array>
#include <cstdint>

namespace platform {

struct Rgb6 {
  std::uint8_t r, g, b;  // 0..63 each
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};
using Palette = std::array<Rgb6, 256>;

// A component as 8 bits, 63 becoming 255.
inline std::uint8_t widen_component(std::uint8_t six_bits) {
  return static_cast<std::uint8_t>(six_bits << 2 | six_bits >> 4);
}

// The palette every mode set starts from: the VGA BIOS default for 256-colour modes.
extern const Palette VGA_DEFAULT_PALETTE;

}  // namespace platform
