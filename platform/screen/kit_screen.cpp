#include "platform/screen/kit_screen.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/image/bmp_writer.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The number of a dump's name ("0042.bmp" is 42), 0 for any other name.
int dump_number(const std::string& name) {
  if (name.size() < 8 || name.compare(name.size() - 4, 4, ".bmp") != 0) return 0;
  int number = 0;
  for (std::size_t i = 0; i + 4 < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || number > 99999999) return 0;
    number = number * 10 + (name[i] - '0');
  }
  return number;
}

int highest_dump_number(const std::string& folder) {
  int highest = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    highest = std::max(highest, dump_number(it->path().filename().string()));
  return highest;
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
  display_failure_.clear();
  const std::int16_t code =
      kit_set_mode(kit_, mode) ? start_display() : std::int16_t{MODE_ERROR_UNKNOWN_MODE};
  if (code != MODE_OK) {
    enter_text_mode();
    return code;
  }
  display_failure_.clear();  // a display later in the order started after all
  open_dump_folder();
  presented_.forget();
  dumped_.forget();
  if (!guest_attached_) console_attach_guest(this);
  guest_attached_ = true;
  return MODE_OK;
}

// The display GFX_DISPLAY names, or else the first of the displays available here that
// starts, in the order of the rows.
std::int16_t KitScreen::start_display() {
  if (no_display_) return try_display(display_row(DisplayKind::None));
  const DisplayRow* requested = nullptr;
  if (!display_requested(requested)) {
    fail_display(std::string(DISPLAY_VARIABLE) + "=" + environment(DISPLAY_VARIABLE) + " names no display (" + display_names() + ")");
    return MODE_ERROR_UNKNOWN_DISPLAY;
  }
  if (requested) return try_display(*requested);
  std::int16_t code = MODE_ERROR_NO_DISPLAY;
  for (const DisplayRow& row : display_rows())
    if (code != MODE_OK && row.available()) code = try_display(row);
  return code;
}

std::int16_t KitScreen::try_display(const DisplayRow& row) {
  if (display_ && display_row_ != &row) {
    if (displaying_) display_->stop();
    displaying_ = false;
    display_.reset();
  }
  if (!display_) {
    display_ = row.make(program_name_);
    display_row_ = &row;
  }
  std::string why;
  const std::int16_t code = display_->start(kit_, why);
  if (!why.empty()) fail_display(why);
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
  return displaying_ ? display_row_->kind : DisplayKind::None;
}

void KitScreen::report_clicks() {
  if (displaying_) display_->report_clicks();
}

bool KitScreen::click_position(int& x, int& y) const { return displaying_ && display_->click_position(x, y); }

void KitScreen::show_page(int page) {
  kit_show_page(kit_, page);
  present();
}

void KitScreen::present() {
  if (!displaying_) return;
  display_->present(kit_, presented_.look(kit_));
  dump_if_changed();
}

// Read at every mode set; a new folder is made when missing, and its dumps are numbered
// on from the highest number already there, so that older dumps are never overwritten.
void KitScreen::open_dump_folder() {
  const std::string folder = environment("GFX_DUMP_DIR");
  if (dump_dir_known_ && folder == dump_dir_) return;
  dump_dir_known_ = true;
  dump_dir_ = folder;
  dump_count_ = 0;
  if (folder.empty()) return;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    report("page dumps: cannot create the folder " + folder + ": " + error.message());
    dump_dir_.clear();
    return;
  }
  dump_count_ = highest_dump_number(folder);
}

void KitScreen::dump_if_changed() {
  if (dump_dir_.empty() || dumped_.look(kit_).empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "/%04d.bmp", ++dump_count_);
  if (!write_shown_page_bmp(kit_, dump_dir_ + name)) report("page dumps: cannot write into the folder " + dump_dir_);
}

void KitScreen::report(const std::string& cause) {
  const std::string line = program_name_ + ": " + cause;
  if (reported_.insert(line).second) console_report(line);
}

// Said on standard error as every cause is, and kept for the program's own message.
void KitScreen::fail_display(const std::string& cause) {
  report(cause);
  display_failure_ = cause;
}

void KitScreen::wait_retrace() {
  if (display_kind() == DisplayKind::None) return;
  // About 60 Hz: the next retrace is one frame after the last one waited for.
  constexpr auto frame = std::chrono::microseconds(16667);
  const auto now = std::chrono::steady_clock::now();
  const auto next = last_retrace_ + frame;
  if (next > now) std::this_thread::sleep_until(next);
  last_retrace_ = std::max(next, now);
}

void KitScreen::before_key_wait() {
  present();
  if (displaying_) display_->key_wait_begins();
}

// A key that was already waiting is read without a present (typed-ahead input must not
// wait for the display), but the page it answers is still dumped.
void KitScreen::key_read_ahead() {
  if (displaying_) dump_if_changed();
}

bool KitScreen::poll_keys(std::uint8_t* codes, std::size_t& count, std::size_t capacity) {
  return displaying_ && display_->poll_keys(kit_, codes, count, capacity);
}

}  // namespace platform
