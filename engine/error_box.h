#pragma once
// The error report box: why an entered line was refused, framed in red on the console.

namespace engine {

// The red boxed message for engine_error, with a bell, at the console's cursor.
void show_engine_error();
// The text of that message; nullptr for a code the box has no message row for.
const char* engine_error_text();

}  // namespace engine
