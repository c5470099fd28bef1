// Opening the output streams: text streams in mode "w+" with large buffers,
// so that every fragment is written as it is produced without a system
// call per fragment.
#pragma once

#include <cstdio>

namespace driver {

// Creates or empties the file and returns its buffered stream, or null.
FILE* open_stream(const char* name);

}  // namespace driver
