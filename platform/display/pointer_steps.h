#pragma once
// The mouse in the window and in the terminal, as the keys that turn the surface: a drag sideways is the roll
// keys (right 7, left 1), up and down the yaw keys (down 3, up 9), one key per few pixels;
// a wheel notch away from the user is "-" (the eye comes closer), toward the user "+".
// Motion is gathered into a few steps at most, taken one at a time.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

// The pointer's motion, gathered into steps of the keys that turn the surface.
class PointerSteps {
 public:
  // A new drag starts from whole steps.
  void press() { dx_ = dy_ = 0; }
  void drag(int dx, int dy) {
    add(dx_, dx, sideways_);
    add(dy_, dy, downwards_);
  }
  void wheel(int notches) { wheel_ = std::clamp(wheel_ + notches, -MOST_STEPS, MOST_STEPS); }
  // The key of the next step, 0 when there is none.
  std::uint8_t take() {
    if (wheel_ != 0) return step(wheel_, '-', '+');  // away from the user: closer
    if (std::abs(sideways_) >= std::abs(downwards_) && sideways_ != 0) return step(sideways_, '7', '1');
    if (downwards_ != 0) return step(downwards_, '3', '9');
    return 0;
  }
  void clear() { *this = PointerSteps{}; }

  static constexpr int PIXELS_PER_STEP = 4;

 private:
  static constexpr int MOST_STEPS = 3;

  static void add(int& pixels, int delta, int& steps) {
    pixels += delta;
    const int whole = pixels / PIXELS_PER_STEP;
    pixels -= whole * PIXELS_PER_STEP;
    steps = std::clamp(steps + whole, -MOST_STEPS, MOST_STEPS);
  }
  // The key for the count's sign, and the count one step nearer to 0.
  static std::uint8_t step(int& steps, std::uint8_t positive, std::uint8_t negative) {
    const std::uint8_t key = steps > 0 ? positive : negative;
    steps += steps > 0 ? -1 : 1;
    return key;
  }

  int dx_ = 0, dy_ = 0;          // pixels not yet a step
  int sideways_ = 0, downwards_ = 0, wheel_ = 0;  // steps to come, signed
};

}  // namespace platform
