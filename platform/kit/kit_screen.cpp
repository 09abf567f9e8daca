/*
 * Ties the kit's pages to a display for as long as a graphics mode is set. Setting a mode prepares
 * the kit, starts a display and attaches this object to the console as its guest; a failure at
 * either of the first two steps falls back to text mode. Pages then reach the display through
 * present, called when a page is shown and before a key wait. Each present compares the picture
 * with a kept copy, which decides whether a numbered dump is written.
 */
#include "platform/kit/kit_screen.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/kit/bmp_writer.h"

namespace platform {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::unique_ptr<Display> make_display(DisplayKind kind, const std::string& title) {
  switch (kind) {
    case DisplayKind::Window: return make_window_display(title);
    case DisplayKind::Terminal: return make_terminal_display();
    case DisplayKind::None: break;
  }
  return make_none_display();
}

}  // namespace

KitScreen::~KitScreen() {
  // Only our own resources: at exit the console may already be gone.
  display_.reset();
}

std::int16_t KitScreen::set_mode(std::int16_t mode) {
  if (mode == KIT_MODE_TEXT) {
    enter_text_mode();
    return MODE_OK;
  }
  const std::int16_t code =
      kit_set_mode(kit_, mode) ? start_display() : std::int16_t{MODE_ERROR_UNKNOWN_MODE};
  if (code != MODE_OK) {
    enter_text_mode();
    return code;
  }
  // Numbering restarts only when the directory changes; a later mode set with the same one carries
  // on, so earlier dumps are not overwritten.
  const std::string dump_dir = environment("GFX_DUMP_DIR");
  if (dump_dir != dump_dir_) dump_count_ = 0;
  dump_dir_ = dump_dir;
  // Makes the first present of the new mode count as changed, even if its pixels equal the last
  // ones.
  have_last_ = false;
  if (!guest_attached_) console_attach_guest(this);
  guest_attached_ = true;
  return MODE_OK;
}

std::int16_t KitScreen::start_display() {
  if (no_display_) return try_display(DisplayKind::None);
  DisplayKind kind = DisplayKind::None;
  bool named = false;
  if (!display_requested(kind, named)) return MODE_ERROR_UNKNOWN_DISPLAY;
  // A display named by the user has no fallback: its failure is the result. Only the automatic
  // list moves on to the next kind.
  if (named) return try_display(kind);
  DisplayKind kinds[3];
  const int count = automatic_displays(kinds);
  std::int16_t code = MODE_ERROR_NO_DISPLAY;
  for (int i = 0; i < count && code != MODE_OK; ++i) code = try_display(kinds[i]);
  return code;
}

std::int16_t KitScreen::try_display(DisplayKind kind) {
  // A display of the same kind is kept and started again; one of another kind is stopped, if
  // running, before it is destroyed.
  if (display_ && display_->kind() != kind) {
    if (displaying_) display_->stop();
    displaying_ = false;
    display_.reset();
  }
  if (!display_) display_ = make_display(kind, program_name_);
  const std::int16_t code = display_->start(kit_);
  displaying_ = code == MODE_OK;
  return code;
}

void KitScreen::enter_text_mode() {
  kit_set_mode(kit_, KIT_MODE_TEXT);
  if (guest_attached_) console_attach_guest(nullptr);
  guest_attached_ = false;
  if (displaying_) display_->stop();
  displaying_ = false;
}

DisplayKind KitScreen::display_kind() const {
  return displaying_ ? display_->kind() : DisplayKind::None;
}

void KitScreen::show_page(int page) {
  kit_show_page(kit_, page);
  present();
}

void KitScreen::present() {
  if (!displaying_) return;
  const bool changed = picture_changed();
  display_->present(kit_, changed);
  if (changed) dump_page();
}

// A palette change alone counts, since it alters the colours of the same pixels. The copy is
// updated here, so a second call straight after returns false.
bool KitScreen::picture_changed() {
  const auto& shown = kit_shown_pixels(kit_);
  if (have_last_ && shown == last_pixels_ && kit_.palette == last_palette_) return false;
  last_pixels_ = shown;
  last_palette_ = kit_.palette;
  have_last_ = true;
  return true;
}

void KitScreen::dump_page() {
  if (dump_dir_.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "/%04d.bmp", ++dump_count_);
  write_shown_page_bmp(kit_, dump_dir_ + name);  // a dump that cannot be written is skipped
}

void KitScreen::wait_retrace() {
  if (display_kind() == DisplayKind::None) return;
  // About 60 Hz: the next retrace is one frame after the last one waited for.
  constexpr auto frame = std::chrono::microseconds(16667);
  const auto now = std::chrono::steady_clock::now();
  const auto next = last_retrace_ + frame;
  if (next > now) std::this_thread::sleep_until(next);
  // A late call counts from now, so missed frames are not made up by a run of waits without sleep.
  // After a wait at 0 ms, a call at 10 ms sleeps until about 16.7, but one at 50 ms returns at
  // once and sets 50.
  last_retrace_ = std::max(next, now);
}

void KitScreen::before_key_wait() { present(); }

bool KitScreen::poll_keys(std::uint8_t* codes, std::size_t& count, std::size_t capacity) {
  return displaying_ && display_->poll_keys(codes, count, capacity);
}

}  // namespace platform
