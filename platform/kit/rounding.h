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

}  // namespace platform
