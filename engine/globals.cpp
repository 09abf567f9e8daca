#include "engine/globals.h"

namespace engine {

std::uint8_t engine_error = 0;
double current_x = 0.0;
double current_y = 0.0;
std::int16_t smart_decimal = 1;  // each program sets its own start value

}  // namespace engine
