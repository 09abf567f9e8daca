#pragma once
// Held by a screen that has set a graphics mode: the text mode comes back when the screen
// is left, whichever way, an exception (a script that ran out of keys) included, so the
// terminal and the window are never left showing a picture nobody draws any more.
#include "gfx/gfx.h"

class TextModeGuard {
 public:
  TextModeGuard() = default;
  TextModeGuard(const TextModeGuard&) = delete;
  TextModeGuard& operator=(const TextModeGuard&) = delete;
  ~TextModeGuard() { leave(); }

  // The text mode now rather than at the end of the scope.
  void leave() {
    if (!held_) return;
    held_ = false;
    gfx_init_mode(GFX_MODE_TEXT);
  }

 private:
  bool held_ = true;
};
