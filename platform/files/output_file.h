#pragma once
// A file the user names for a program's output. A character device or a named pipe there,
// itself or at the end of a symbolic link, is written into as a shell's redirection writes
// into it (/dev/null, /dev/stdout onto a pipe); anything else is replaced whole by
// replace_file, with the link rule given.
#include <string_view>

#include "platform/files/file_replace.h"

namespace platform {

// False with errno set when the bytes did not all get there; a file replaced is then as it
// was.
bool write_output_file(const char* path, std::string_view bytes, LinkRule links);

// Standard output is a terminal: no place for a binary file.
bool standard_output_is_terminal();

}  // namespace platform
