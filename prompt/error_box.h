#pragma once
// The error report box: why an entered line was refused, framed in red on the console.

#include <cstdint>

#include "engine/variant.h"

namespace prompt {

// The red boxed message for the EngineError, with a bell, at the console's cursor.
void show_error_box(std::uint8_t error, engine::Variant variant);

}  // namespace prompt
