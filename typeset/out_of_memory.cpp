/*
 * Ends the process by a normal exit, so callers need no code after the call.
 */
#include "typeset/out_of_memory.h"

#include <cstdlib>

namespace typeset {

void exit_for_lack_of_memory() { std::exit(1); }

}  // namespace typeset
