#pragma once
// Arrays of points worked out in blocks on the threads both programs share. Each point is
// evaluated alone, so the values do not depend on how the blocks fall to the threads.
#include <cstddef>

#include "library/engine_calls.h"

namespace calcolith_library {

// Points a thread takes at a time: small enough to share out well, large enough that
// handing them out costs nothing next to the evaluations.
constexpr std::size_t BLOCK_POINTS = 4096;

// out[i] = line(x[i], y[i]), NaN where there is none; threads 0 for one per processor.
void evaluate_blocks(const Formula& line, Strided<const double> x, Strided<const double> y, Strided<double> out,
                     std::size_t n, int threads);

}  // namespace calcolith_library
