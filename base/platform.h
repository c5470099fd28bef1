// The calls into the operating system that the translator makes beyond
// standard C: whole writes, in-kernel file copies and the directory lock.
#pragma once

#include <cstddef>
#include <cstdio>

namespace platform {

// Writes all bytes to the file descriptor; false if a write fails.
bool write_all(int fd, const char* data, size_t size);

// Appends the bytes of the named file to fd: in the kernel where it can,
// else through the buffer of the given size. False if any of it failed.
bool append_file(int fd, const char* name, char* buffer, size_t buffer_size);

// Writes to a standard stream without taking its lock: the translator has
// one thread.
void write_unlocked(FILE* stream, const char* data, size_t size);

// Waits for an exclusive lock of the directory, held on the descriptor it
// returns until that is closed; no file is created. Where the directory
// cannot be opened, nothing is locked and the result is -1.
int lock_directory(const char* path);

}  // namespace platform
