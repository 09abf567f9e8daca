#pragma once
// Whether the program runs inside tmux or GNU screen, and, inside tmux, what the terminal
// around tmux draws. tmux answers the queries of terminal_query.h itself, and what the outer
// terminal answers to a query passed through never comes back into the pane; but tmux knows
// its client: the terminal's name (TERM), the name the terminal gives itself (XTVERSION),
// the features tmux found (sixel, from tmux 3.4 on), its cell size, whether this pane may
// pass sequences through, and where the pane lies on the client's screen. One run of
// `tmux display-message -p` asks for all of it: tmux itself, started without a shell, and
// only when TMUX says the program runs in tmux.
#include <string>

namespace platform {

enum class Multiplexer { None, Tmux, Screen };

// TMUX set: tmux; else STY set or TERM screen...: GNU screen.
Multiplexer multiplexer_here();

struct OuterTerminal {
  bool answered = false;     // tmux told
  bool sixel = false, kitty = false;
  bool passthrough = false;  // allow-passthrough is on (or all) for the pane
  int pane_column = 1, pane_row = 1;  // the pane's first cell on the client's screen
  int cell_width = 0, cell_height = 0;  // 0 when tmux does not know
};

// The format tmux fills in, and its answer read.
const std::string& tmux_format();
OuterTerminal read_tmux_answer(const std::string& answer);

// Runs tmux for the answer, waiting at most timeout_ms.
OuterTerminal ask_tmux(int timeout_ms);

}  // namespace platform
