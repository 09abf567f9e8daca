#include "engine/engine.h"

namespace engine {

std::uint8_t engine_error = 0;
double current_x = 0.0;
double current_y = 0.0;
std::int16_t smart_decimal = 1;  // the workbench's start value; set_program_variant chooses

}  // namespace engine
