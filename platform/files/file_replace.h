#pragma once
// Replacing a whole file so that a failure never leaves it damaged: the new bytes go to a
// temporary file in the same folder, are synced, and are renamed over the old name. The
// replaced file's mode (and owner, where the process may set it) is kept; a file this user
// may not write, or that is not a regular file, is not replaced. When the folder refuses a
// temporary file but the file itself may be written, it is rewritten in place instead.
#include <string>
#include <string_view>

#include "platform/files/gathered_bytes.h"

namespace platform {

// What a symlink at the path means. Through: a link owned by the user running the program
// is written through to its target (the temporary file beside the target); a link owned by
// anyone else, or one that leads nowhere, is replaced by a plain file, as the kernel's
// protected-symlinks rule treats shared folders. Replace: any link is replaced.
enum class LinkRule { Through, Replace };

// False, with the old file as it was and no temporary file left, when any step fails;
// errno then says why (EISDIR or EINVAL for a path that is no regular file).
bool replace_file(const char* path, std::string_view bytes, LinkRule links);
bool replace_file(const char* path, const GatheredBytes& pieces, LinkRule links);

// The folder of the file replace_file would write for path: the link's target's where links
// are written through, else path's own.
std::string replaced_folder(const char* path, LinkRule links);

// Removes the temporary files that saves of path by processes no longer running left
// behind, where replace_file would put them (beside the link's target for Through), as each
// save does first: a program calls it at start for the files it saves.
void remove_abandoned_temporaries(const char* path, LinkRule links);

}  // namespace platform
