// Opening the output streams: each file is created, or emptied if it
// exists, and written through a Stream of its own. Streams still open when
// the process ends, after an error too, are flushed then, so the temporary
// files keep what was written to them.
#pragma once

#include "driver/output.h"

namespace driver {

// Writes all bytes to the file descriptor; false if a write fails.
bool write_all(int fd, const char* data, size_t size);

// Creates or empties the file and returns its stream, or null.
Stream* open_stream(const char* name);

}  // namespace driver
