// The calls into the operating system that the translator makes beyond
// standard C: whole writes, in-kernel file copies, the lock of a run's
// directory and the renames of the output pair.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

// Writes all bytes to the file descriptor; false if a write fails.
bool write_all(int fd, const char* data, size_t size);

// Appends the bytes of the named file, `size` of them, to fd: in the
// kernel where it can, else through a buffer taken only then. False if
// any of it failed.
bool append_file(int fd, const char* name, unsigned long long size);

// Writes to a standard stream without taking its lock: the translator has
// one thread.
void write_unlocked(FILE* stream, const char* data, size_t size);

// Opens the named file for reading and writing, creating it if needed,
// and waits for an exclusive lock on it, held until the descriptor is
// closed. A lock won on a file that meanwhile lost its name (the run that
// held it removed it) is given up and the name opened again. The result
// is the descriptor, or -1: with `opened` false when the file could not be
// opened, true when it was but no lock could be had (errno says why).
int open_locked(const char* path, bool& opened);

// Whether the file could be opened for writing as a run opens it (an
// existing one emptied, a new one created), tried without changing
// anything: an existing file is opened and closed, for a new one its
// directory must take a file.
bool could_write(const char* path);

// Whether a new file can be made in the directory ("" is the working
// directory): a nameless file is made and dropped where the file system
// has them, else the permissions say.
bool directory_takes_files(const std::string& directory);

// Swaps the names of two files in one step; false where the file system
// cannot (errno says why).
bool exchange_names(const char* a, const char* b);

}  // namespace platform
