#pragma once
// A file the user names for a program's output. A name of one of the program's own
// descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N, or a link to one) is written into
// that descriptor; a character device or a named pipe, itself or at the end of a symbolic
// link, is written into as a shell's redirection writes into it (/dev/null); anything else
// is replaced whole by replace_file, with the link rule given.
#include <string_view>

#include "platform/files/file_replace.h"

namespace platform {

// False with errno set when the bytes did not all get there; a file replaced is then as it
// was.
bool write_output_file(const char* path, std::string_view bytes, LinkRule links);
bool write_output_file(const char* path, const GatheredBytes& pieces, LinkRule links);

// Standard output is a terminal: no place for a binary file.
bool standard_output_is_terminal();

}  // namespace platform
