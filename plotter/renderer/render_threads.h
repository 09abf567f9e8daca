#pragma once
// The threads a picture is drawn on, started at the first picture and kept: as many as
// SURFLUX_THREADS says (1 is the calling thread alone), else one per processor. Every count
// draws the same pixels.
#include "platform/base/worker_pool.h"

namespace plotter {

constexpr const char* THREADS_VARIABLE = "SURFLUX_THREADS";

platform::WorkerPool& render_pool();
// From now on, count threads whatever the variable says, or for 0 as it says: for tests and
// benchmarks.
void use_render_threads(int count);

}  // namespace plotter
