#pragma once
// The error report box: why an entered line was refused, framed in red on the console.

namespace prompt {

// The red boxed message for engine_error, with a bell, at the console's cursor.
void show_error_box();

}  // namespace prompt
