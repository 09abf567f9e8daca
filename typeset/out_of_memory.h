#pragma once
// Running out of memory for an Output Tree node ends the program at once with exit
// status 1 and no message. std::exit is used (not _Exit) so that the console's exit hook
// still gives the terminal back.

namespace typeset {

[[noreturn]] void exit_for_lack_of_memory();

}  // namespace typeset
