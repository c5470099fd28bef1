// Opening the output streams: each file is created, or emptied if it
// exists, and written through a Stream of its own; where the translation
// writes into memory or nowhere, the stream keeps or drops what it is given.
#pragma once

#include "base/output.h"
#include "base/translation.h"

namespace base {

// Creates or empties the named temporary file and returns its stream, or
// null; in memory or nowhere, a stream of that kind.
Stream* open_stream(Translation& t, const char* name);

// The stream of the open file descriptor (-1 for memory or nowhere), for
// the stream of that name.
Stream* stream_on(Translation& t, int fd, const char* name);

// Closes the stream, frees it and sets the pointer to null; false if any
// write or the close failed. A null stream closes successfully.
bool close_stream(Stream*& stream);

// A trace line: to the trace stream (standard output for the command
// line), or kept in the translation.
template <class... Pieces>
void trace(Translation& t, const Pieces&... pieces) {
    if (t.reporting.stopped_writing) return;
    if (t.streams.trace)
        out(t.streams.trace, pieces...);
    else
        (t.streams.trace_text.append(std::string_view(pieces)), ...);
}

// Closes every stream that is still open: after a failure the temporary
// files keep what was written to them.
void close_open_streams(Translation& t);

}  // namespace base
