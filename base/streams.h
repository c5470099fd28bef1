// Opening the output streams: each file is created, or emptied if it
// exists, and written through a Stream of its own. The streams of the run
// state that are still open when the process ends, after an error too, are
// flushed then, so the temporary files keep what was written to them.
#pragma once

#include "base/output.h"

namespace base {

// Creates or empties the file and returns its stream, or null.
Stream* open_stream(const char* name);

// The stream of the open file descriptor, for the stream of that name.
Stream* stream_on(int fd, const char* name);

// Closes the stream, frees it and sets the pointer to null; false if any
// write or the close failed. A null stream closes successfully.
bool close_stream(Stream*& stream);

}  // namespace base
