#pragma once
// Escape sequences passed through tmux to the terminal it runs in: each string sequence
// (ESC P, ESC _ ... ESC \), with whatever precedes it, goes in a wrapper of its own,
// ESC P tmux; ... ESC \, inside which every ESC is doubled. tmux hands the contents to the
// outer terminal as they are, when its allow-passthrough option is on.
#include <string>
#include <string_view>

namespace platform {

std::string tmux_passthrough(std::string_view sequences);

}  // namespace platform
