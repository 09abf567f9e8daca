// The page in an SDL2 window: scaled crisply with the mode's aspect kept (black bars
// fill the rest when the window is resized), the palette turned into colours at every
// present, keys from the window as DOS codes. Closing the window types Esc and then q,
// which leaves every graphics screen of both programs; the q is held back until the
// program asks for a key again in the graphics mode, so that a screen that Esc already
// left does not pass it on to the text screen. The text mode hides the window.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/kit/display.h"
#include "platform/kit/window_keys.h"

namespace platform {

namespace {

bool video_ready = false;

bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Only a real display server counts: SDL would otherwise settle for its invisible
// offscreen driver. SDL must not take the console's signals (Ctrl-C, termination), and
// is kept from probing a Wayland server that is not there (it prints to the terminal).
bool start_video() {
  if (video_ready) return true;
  if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return false;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (!named("SDL_VIDEODRIVER") && !named("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  video_ready = true;
  return true;
}

std::uint8_t widen(std::uint8_t six_bits) {
  return static_cast<std::uint8_t>(six_bits << 2 | six_bits >> 4);
}

// The window's first size: the mode's, made smaller to fit the desktop.
void window_size_for(int width, int height, int& w, int& h) {
  w = width;
  h = height;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  const double fit = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
  w = std::max(1, int(width * fit));
  h = std::max(1, int(height * fit));
}

class WindowDisplay final : public Display {
 public:
  explicit WindowDisplay(std::string title) : title_(std::move(title)) {}
  ~WindowDisplay() override { destroy(); }

  DisplayKind kind() const override { return DisplayKind::Window; }

  std::int16_t start(const Kit& kit) override {
    if (!start_video()) return MODE_ERROR_NO_DISPLAY;
    if (!open_window(kit.width, kit.height)) return MODE_ERROR_CANNOT_SHOW;
    keys_.clear();
    quit_held_ = false;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_StartTextInput();
    return MODE_OK;
  }

  void present(const Kit& kit, bool changed) override {
    if (changed || !has_picture_) convert(kit);
    has_picture_ = true;
    draw();
  }

  void stop() override {
    if (window_) SDL_HideWindow(window_);
    SDL_StopTextInput();
    has_picture_ = false;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    keys_.clear();
    quit_held_ = false;
  }

  bool poll_keys(std::uint8_t* codes, std::size_t& count, std::size_t capacity) override {
    pump_events();
    const std::size_t first = count;
    while (count < capacity && !keys_.empty()) {
      codes[count++] = keys_.front();
      keys_.pop_front();
    }
    if (count == first && count < capacity && quit_held_) {
      codes[count++] = 'q';
      quit_held_ = false;
    }
    return true;
  }

 private:
  bool open_window(int width, int height) {
    int w = 0, h = 0;
    window_size_for(width, height, w, h);
    if (!window_) {
      window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      if (!window_) return false;
      renderer_ = SDL_CreateRenderer(window_, -1, 0);
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (!renderer_) {
        destroy();
        return false;
      }
    } else if (width != width_ || height != height_) {
      SDL_SetWindowSize(window_, w, h);
    }
    if (!texture_ || width != width_ || height != height_) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, width, height);
      if (!texture_) return false;
      width_ = width;
      height_ = height;
      rgb_.assign(static_cast<std::size_t>(width) * height, 0xff000000u);
    }
    SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    has_picture_ = false;
    draw_black();
    return true;
  }

  void destroy() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  void convert(const Kit& kit) {
    std::uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
      const Rgb6& c = kit.palette[i];
      colours[i] = 0xff000000u | widen(c.r) << 16 | widen(c.g) << 8 | widen(c.b);
    }
    const auto& pixels = kit_shown_pixels(kit);
    for (std::size_t i = 0; i < rgb_.size() && i < pixels.size(); ++i) rgb_[i] = colours[pixels[i]];
    SDL_UpdateTexture(texture_, nullptr, rgb_.data(), width_ * 4);
  }

  void draw() {
    if (!renderer_ || !has_picture_) return draw_black();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void draw_black() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }

  void pump_events() {
    SDL_Event event;
    std::string codes;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_KEYDOWN: window_key_codes(event.key.keysym.sym, codes); break;
        case SDL_TEXTINPUT: window_text_codes(event.text.text, codes); break;
        case SDL_WINDOWEVENT: window_event(event.window, codes); break;
        default: break;
      }
    }
    keys_.insert(keys_.end(), codes.begin(), codes.end());
  }

  void window_event(const SDL_WindowEvent& event, std::string& codes) {
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        codes += '\033';
        quit_held_ = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: draw(); break;
      default: break;
    }
  }

  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> rgb_;
  bool has_picture_ = false;
  std::deque<std::uint8_t> keys_;
  bool quit_held_ = false;
};

}  // namespace

std::unique_ptr<Display> make_window_display(const std::string& title) {
  return std::make_unique<WindowDisplay>(title);
}

bool window_server_reachable() { return start_video(); }

}  // namespace platform
