#pragma once
// The threads both programs share out their work on, started when a job is first worth
// them and kept: at most as many as SURFLUX_THREADS says (1 is the calling thread alone),
// else one per processor. Work shared out on them gives the same result for any count.
#include "platform/base/worker_pool.h"

namespace platform {

constexpr const char* THREADS_VARIABLE = "SURFLUX_THREADS";

WorkerPool& shared_pool();
// From now on, count threads whatever the variable says, or for 0 as it says: for tests and
// benchmarks.
void use_shared_threads(int count);

}  // namespace platform
