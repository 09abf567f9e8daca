#pragma once
// The one way bytes go to and come from a descriptor: a call interrupted by a signal is
// made again, and a write cut short is continued. Async-signal-safe, so the signal
// handlers that restore the terminal write through it too.
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>

namespace platform {

// One write call, as write(2) makes it: the count written, or -1 with errno set.
using WriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t size);

// Writes all size bytes through call, each call given at most piece bytes. False as soon
// as a call fails (other than by EINTR) or writes nothing: a closed pipe, a full disk.
bool write_fully(int fd, const void* bytes, std::size_t size, WriteCall call = ::write,
                 std::size_t piece = static_cast<std::size_t>(-1));

// One read(2) of at most size bytes, made again when a signal interrupts it: the count
// read, 0 at the end of the input, or -1 with errno set.
ssize_t read_once(int fd, void* bytes, std::size_t size);

}  // namespace platform
