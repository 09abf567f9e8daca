// The time a timed run took, from two readings of the time of day.
#include "platform/console/console.h"
#include "workbench/workbench.h"

namespace workbench {

// Hours are not shown: the figure is the time elapsed within one hour.
void print_elapsed_time(const platform::ClockReading& start, const platform::ClockReading& end) {
  int minutes = end.minutes - start.minutes;
  int seconds = end.seconds - start.seconds;
  int hundredths = end.hundredths - start.hundredths;
  if (seconds < 0) {
    seconds += 60;
    minutes -= 1;
  }
  if (hundredths < 0) {
    hundredths += 100;
    seconds -= 1;
    if (seconds < 0) {
      seconds += 60;
      minutes -= 1;
    }
  }
  if (minutes < 0) minutes += 60;
  platform::console_printf("Elapsed time: %2.0f:%2.0f.%2.0f seconds.", static_cast<double>(minutes),
          static_cast<double>(seconds), static_cast<double>(hundredths));
}

}  // namespace workbench
