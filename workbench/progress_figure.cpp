/*
 * Draws and redraws a percentage at the cursor position noted on construction, so the object must
 * be made while the cursor stands there.
 */
#include "workbench/progress_figure.h"

#include <cstdio>
#include <string>

#include "platform/console/console.h"

namespace workbench {
namespace {

// Quick runs show nothing; long ones are updated a few times a second.
constexpr std::chrono::milliseconds QUIET_START{500};
constexpr std::chrono::milliseconds UPDATE_EVERY{250};

}  // namespace

ProgressFigure::ProgressFigure(ClockReader now)
    : now_(now), start_(now()), column_(platform::console_where_x()), row_(platform::console_where_y()) {}

void ProgressFigure::between_chunks(std::uint32_t done, std::uint32_t count) {
  const Clock::time_point now = now_();
  // shown_at_ is not set until the first figure, hence the width_ test before it is read.
  if (now - start_ < QUIET_START || (width_ > 0 && now - shown_at_ < UPDATE_EVERY)) return;
  shown_at_ = now;
  char figure[16];
  // Widened to 64 bits because done * 100 passes 32 bits from 42949673 on; count must not be 0.
  const int length = std::snprintf(figure, sizeof figure, "%u%%",
                                   static_cast<unsigned>(static_cast<std::uint64_t>(done) * 100 / count));
  platform::console_goto(column_, row_);
  platform::console_print(figure);
  width_ = static_cast<std::size_t>(length);
  platform::console_show();
}

void ProgressFigure::erase() {
  // With nothing drawn the cursor is left alone.
  if (width_ == 0) return;
  platform::console_goto(column_, row_);
  platform::console_print(std::string(width_, ' ').c_str());
  platform::console_goto(column_, row_);
  width_ = 0;
}

}  // namespace workbench
