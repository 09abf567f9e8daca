#pragma once
// Integer rounding shared by the primitives, so that every caller of one edge or ramp
// gets exactly the same pixels.

namespace platform {

// Nearest integer to num / den for den > 0, halves rounded up (toward +infinity).
inline int divide_rounded(long num, long den) {
  const long twice = 2 * num + den;
  const long whole = 2 * den;
  long q = twice / whole;
  if (twice % whole != 0 && twice < 0) --q;  // floor, also for negatives
  return static_cast<int>(q);
}

// divide_rounded((start + t * step), den) for t = 0, 1, 2, ..., one addition per value
// instead of a division: the value and the remainder of the doubled fraction are carried.
class RoundedRamp {
 public:
  RoundedRamp(long start, long step, long den) : whole_(2 * den) {
    split(2 * start + den, value_, remainder_);
    split(2 * step, stepValue_, stepRemainder_);
  }
  int value() const { return static_cast<int>(value_); }
  // Without a branch on the carry, which a short edge could not predict.
  void next() {
    value_ += stepValue_;
    remainder_ += stepRemainder_;
    const long carry = remainder_ >= whole_;
    value_ += carry;
    remainder_ -= whole_ & -carry;
  }

 private:
  // Floor quotient and remainder (0 <= remainder < whole_). Small numbers, the usual case
  // for a tile's edges, need no division.
  void split(long num, long& quotient, long& remainder) const {
    if (num >= -whole_ && num < whole_) {
      const long negative = num < 0;
      quotient = -negative;
      remainder = num + (whole_ & -negative);
      return;
    }
    quotient = num / whole_;
    remainder = num % whole_;
    if (remainder < 0) {
      --quotient;
      remainder += whole_;
    }
  }

  long whole_;
  long value_ = 0, remainder_ = 0;
  long stepValue_ = 0, stepRemainder_ = 0;
};

}  // namespace platform
