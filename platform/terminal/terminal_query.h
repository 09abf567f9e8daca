#pragma once
// What the terminal can draw, asked of the terminal itself. Sent, in this order:
//   ESC _ G i=31,s=1,v=1,a=q,t=d,f=24 ; AAAA ESC \   kitty graphics query; a terminal with
//                                                    kitty images answers ESC _ G i=31;OK ESC \.
//   CSI 16 t                                         cell size: CSI 6 ; height ; width t
//   CSI ? 1 ; 1 ; 0 S                                the sixel colour registers it has:
//                                                    CSI ? 1 ; 0 ; count S
//   CSI c                                            Primary Device Attributes:
//                                                    CSI ? 62 ; 4 ; ... c, where 4 is sixel
// Nearly every terminal answers the last one, and answers in order, so its answer ends the
// wait. tmux draws no kitty images and takes the first for a window title: it is not sent
// there; a terminal that answers nothing costs the timeout once per run. The answers are
// read straight from the terminal, so none of them ever reaches the program as keys; keys
// typed meanwhile are handed back.
#include <string>

namespace platform {

struct TerminalAnswers {
  bool answered = false;  // the attributes came back
  bool sixel = false;
  bool kitty = false;
  int cell_width = 0, cell_height = 0;  // 0 when not told
  int colour_registers = 0;             // 0 when not told
};

constexpr int TERMINAL_QUERY_TIMEOUT_MS = 150;

const std::string& terminal_query_text(bool inside_tmux = false);

// Takes every complete answer out of the front of bytes into answers, and every other byte
// (keys) into rest; half an answer at the end stays in bytes for more to arrive.
void take_terminal_answers(std::string& bytes, TerminalAnswers& answers, std::string& rest);

// Writes the query to the terminal and reads the answers from in_fd until the attributes
// come or timeout_ms pass; rest gets the keys typed meanwhile.
TerminalAnswers ask_terminal(int in_fd, int timeout_ms, std::string& rest, bool inside_tmux = false);

// Inside tmux, the attributes alone asked of the terminal around it, through tmux's
// passthrough (ESC P tmux; ESC ESC [ c ESC \), whose answer tmux hands back to the pane.
TerminalAnswers ask_through_tmux(int in_fd, int timeout_ms, std::string& rest);

}  // namespace platform
