// The page in an SDL2 window, SDL being opened the first time a window is wanted. The page
// is placed by place_picture (whole multiples in a larger window, an area-weighted
// reduction in a smaller one, black around it). Only the rows that changed since the last
// present are turned into colours, straight into a streaming texture, and a page that did
// not change is not presented again; a resize or an uncovered window is drawn again at
// once while the program waits for a key. Keys from the window come as DOS codes, the
// mouse as the turning keys (pointer_steps.h). The text mode hides the window.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/base/dos_keys.h"
#include "platform/display/display_window.h"
#include "platform/image/picture_scaler.h"
#include "platform/display/pointer_click.h"
#include "platform/display/pointer_steps.h"
#include "platform/display/sdl_library.h"
#include "platform/raster/vga_palette.h"
#include "platform/display/window_key_codes.h"

namespace platform {

namespace {

const SdlLibrary* sdl = nullptr;
bool video_ready = false;

bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Only a real display server counts: SDL would otherwise settle for its invisible
// offscreen driver. SDL must not take the console's signals (Ctrl-C, termination), and
// is kept from probing a Wayland server that is not there (it prints to the terminal).
bool start_video(std::string& why) {
  if (video_ready) return true;
  if (!window_server_named()) {
    why = "no window: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  std::string reason;
  sdl = sdl_library(reason);
  if (!sdl) {
    why = "no window: " + reason;
    return false;
  }
  sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl->SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (!named("SDL_VIDEODRIVER") && !named("WAYLAND_DISPLAY")) sdl->SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (sdl->SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* display = std::getenv(named("WAYLAND_DISPLAY") ? "WAYLAND_DISPLAY" : "DISPLAY");
    why = std::string("no window: the display server ") + display + " does not answer (" + sdl->SDL_GetError() + ")";
    return false;
  }
  const std::string driver = sdl->SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = "no window: SDL offers only its " + driver + " video driver";
    return false;
  }
  video_ready = true;
  return true;
}

// The window's first size: the mode's, made smaller to fit the desktop.
void window_size_for(int width, int height, int& w, int& h) {
  w = width;
  h = height;
  SDL_Rect usable;
  if (sdl->SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  const double fit = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
  w = std::max(1, int(width * fit));
  h = std::max(1, int(height * fit));
}

class WindowDisplay final : public Display {
 public:
  explicit WindowDisplay(std::string title) : title_(std::move(title)) {}
  ~WindowDisplay() override { destroy(); }

  std::int16_t start(const Kit& kit, std::string& why) override {
    if (!start_video(why)) return MODE_ERROR_NO_DISPLAY;
    if (!open_window(kit.width, kit.height)) {
      why = std::string("no window: ") + sdl->SDL_GetError();
      return MODE_ERROR_CANNOT_SHOW;
    }
    keys_.clear();
    quit_held_ = false;
    waiting_ = false;
    pointer_.clear();
    click_.clear();
    clicks_.start();
    sdl->SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    sdl->SDL_StartTextInput();
    return MODE_OK;
  }

  void present(const Kit& kit, const PageChanges& changes) override {
    if (changes.empty() && has_picture_) return;
    update(kit, changes);
    draw();
  }

  void stop() override {
    if (window_) sdl->SDL_HideWindow(window_);
    sdl->SDL_StopTextInput();
    has_picture_ = false;
    sdl->SDL_PumpEvents();
    sdl->SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    keys_.clear();
    quit_held_ = false;
    pointer_.clear();
  }

  void key_wait_begins() override { waiting_ = true; }

  bool poll_keys(const Kit& kit, std::uint8_t* codes, std::size_t& count, std::size_t capacity) override {
    pump_events(kit);
    const std::size_t first = count;
    while (count < capacity && !keys_.empty()) {
      codes[count++] = keys_.front();
      keys_.pop_front();
    }
    clicks_.put(codes, count, capacity);
    // A closed window typed Esc, and types q at the next wait (not when the keys typed ahead
    // are dropped): Esc leaves the function box mover, q every other graphics screen, and a
    // screen that Esc already left does not pass the q on, since the text mode drops it.
    if (count == first && count < capacity && quit_held_ && waiting_) {
      codes[count++] = 'q';
      quit_held_ = false;
    }
    // One turning step a wait, so that the picture follows the pointer without a backlog.
    if (count == first && count < capacity && waiting_) {
      if (const std::uint8_t key = pointer_.take()) codes[count++] = key;
    }
    if (count > first) waiting_ = false;
    return true;
  }

  // A click on the picture comes as a key, with the page pixel under it; a click moves the
  // pointer less than one turning step.
  void report_clicks() override { clicks_.turn_on(); }
  bool click_position(int& x, int& y) const override { return clicks_.position(x, y); }

 private:
  bool open_window(int width, int height) {
    int w = 0, h = 0;
    window_size_for(width, height, w, h);
    if (!window_) {
      // Hidden until its renderer is made: a renderer may make the window anew, and the
      // first one would flash on the screen and vanish.
      window_ = sdl->SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      if (!window_) return false;
      renderer_ = sdl->SDL_CreateRenderer(window_, -1, 0);
      if (!renderer_) renderer_ = sdl->SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (!renderer_) {
        destroy();
        return false;
      }
    } else if (width != page_width_ || height != page_height_) {
      sdl->SDL_SetWindowSize(window_, w, h);
    }
    page_width_ = width;
    page_height_ = height;
    sdl->SDL_ShowWindow(window_);
    sdl->SDL_RaiseWindow(window_);
    has_picture_ = false;
    draw();
    return true;
  }

  void destroy() {
    if (texture_) sdl->SDL_DestroyTexture(texture_);
    if (renderer_) sdl->SDL_DestroyRenderer(renderer_);
    if (window_) sdl->SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  // The placement for the window's present size, and a texture of the size it needs;
  // false when the texture had to be made anew (it then holds nothing).
  bool lay_out() {
    int out_width = 0, out_height = 0;
    sdl->SDL_GetRendererOutputSize(renderer_, &out_width, &out_height);
    placement_ = place_picture(page_width_, page_height_, out_width, out_height);
    const int width = placement_.reduced ? placement_.width : page_width_;
    const int height = placement_.reduced ? placement_.height : page_height_;
    if (texture_ && width == texture_width_ && height == texture_height_) return true;
    if (texture_) sdl->SDL_DestroyTexture(texture_);
    texture_ = sdl->SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      std::max(1, width), std::max(1, height));
    texture_width_ = width;
    texture_height_ = height;
    if (placement_.reduced) reducer_.prepare(page_width_, page_height_, width, height);
    return false;
  }

  // Turns the changed page rows (every row when the texture is new) into the texture.
  void update(const Kit& kit, PageChanges changes) {
    if (!lay_out() || !has_picture_) changes = PageChanges{0, page_height_};
    if (!texture_ || kit.width != page_width_ || kit.height != page_height_) return;
    int first = changes.first_row, end = changes.end_row;
    if (placement_.reduced) reducer_.output_rows(changes.first_row, changes.end_row, first, end);
    if (first >= end) return;
    SDL_Rect rows{0, first, texture_width_, end - first};
    void* locked = nullptr;
    int pitch = 0;
    if (sdl->SDL_LockTexture(texture_, &rows, &locked, &pitch) != 0) return;
    std::uint32_t colors[256];
    palette_colors(kit.palette, colors);
    auto* out = static_cast<std::uint32_t*>(locked);
    const int out_pitch = pitch / 4;
    const std::uint8_t* page = kit_shown_pixels(kit).data();
    if (placement_.reduced) {
      reducer_.reduce_rows(page, colors, first, end, out, out_pitch);
    } else {
      for (int row = first; row < end; ++row, out += out_pitch) {
        const std::uint8_t* in = page + std::size_t(row) * page_width_;
        for (int x = 0; x < page_width_; ++x) out[x] = colors[in[x]];
      }
    }
    sdl->SDL_UnlockTexture(texture_);
    has_picture_ = true;
  }

  void draw() {
    if (!renderer_) return;
    sdl->SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl->SDL_RenderClear(renderer_);
    if (has_picture_) {
      const SDL_Rect target{placement_.x, placement_.y, placement_.width, placement_.height};
      sdl->SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    sdl->SDL_RenderPresent(renderer_);
  }

  void pump_events(const Kit& kit) {
    SDL_Event event;
    std::string codes;
    bool resized = false, exposed = false;
    while (sdl->SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_KEYDOWN: window_key_codes(event.key.keysym.sym, codes); break;
        case SDL_TEXTINPUT: window_text_codes(event.text.text, codes); break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button != SDL_BUTTON_LEFT) break;
          pointer_.press();
          click_.press(event.button.x, event.button.y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (event.button.button == SDL_BUTTON_LEFT) released();
          break;
        case SDL_MOUSEMOTION:
          if (!(event.motion.state & SDL_BUTTON_LMASK)) break;
          pointer_.drag(event.motion.xrel, event.motion.yrel);
          click_.motion(event.motion.x, event.motion.y);
          break;
        case SDL_MOUSEWHEEL:
          pointer_.wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            codes += static_cast<char>(KEY_ESCAPE);  // the key that leaves the screen
            quit_held_ = true;
          }
          resized = resized || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
          exposed = exposed || event.window.event == SDL_WINDOWEVENT_EXPOSED;
          break;
        default: break;
      }
    }
    keys_.insert(keys_.end(), codes.begin(), codes.end());
    // One redraw for a burst of resize events, from the page as it is now.
    if (resized && has_picture_) update(kit, PageChanges{0, page_height_});
    if (resized || exposed) draw();
  }

  // A click at the pointer's window point, on the page pixel under it where the picture lies.
  void released() {
    int x = 0, y = 0;
    if (!click_.release(x, y) || !renderer_ || placement_.width <= 0 || placement_.height <= 0) return;
    int window_width = 0, window_height = 0, out_width = 0, out_height = 0;
    sdl->SDL_GetWindowSize(window_, &window_width, &window_height);
    sdl->SDL_GetRendererOutputSize(renderer_, &out_width, &out_height);
    if (window_width <= 0 || window_height <= 0) return;
    // The renderer counts pixels, the events window points: more pixels on a dense screen.
    const int out_x = int(std::int64_t(x) * out_width / window_width) - placement_.x;
    const int out_y = int(std::int64_t(y) * out_height / window_height) - placement_.y;
    if (out_x < 0 || out_y < 0 || out_x >= placement_.width || out_y >= placement_.height) return;
    clicks_.clicked(int(std::int64_t(out_x) * page_width_ / placement_.width),
                    int(std::int64_t(out_y) * page_height_ / placement_.height));
  }

  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int page_width_ = 0, page_height_ = 0;
  int texture_width_ = 0, texture_height_ = 0;
  Placement placement_;
  PictureReducer reducer_;
  bool has_picture_ = false;
  std::deque<std::uint8_t> keys_;
  bool quit_held_ = false;
  bool waiting_ = false;  // a key wait began and no key has come since
  PointerSteps pointer_;
  PointerClick click_{PointerSteps::PIXELS_PER_STEP - 1};  // less than one turning step
  ClickKeys clicks_;
};

}  // namespace

std::unique_ptr<Display> make_window_display(const std::string& title) {
  return std::make_unique<WindowDisplay>(title);
}

bool window_server_named() { return named("DISPLAY") || named("WAYLAND_DISPLAY"); }

}  // namespace platform
