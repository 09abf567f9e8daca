#pragma once
// Pages of the calling thread's own, for pictures drawn side by side: while a ThreadPages
// lives, every gfx_* drawing call made on its thread (pages, palette, colour, position,
// text) goes to a copy of the screen's kit as it stood when the ThreadPages was made, and
// showing a page presents nothing. Other threads keep drawing on the screen. Mode sets,
// the display and the keys stay the screen's. Defined in gfx.cpp, beside the thread's kit
// that the calls draw on.
#include <memory>

namespace platform {
struct Kit;
}

class ThreadPages {
 public:
  ThreadPages();
  ~ThreadPages();
  ThreadPages(const ThreadPages&) = delete;
  ThreadPages& operator=(const ThreadPages&) = delete;

 private:
  std::unique_ptr<platform::Kit> kit_;
  platform::Kit* outer_;  // what the thread drew on before
};
