#include "base/line_directives.h"
#include "base/platform.h"
#include "base/report.h"
#include "base/streams.h"
#include "driver/run.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace driver {
namespace {

using base::joined_streams;

// With -lines: the line in NAME.cpp before which each joined stream
// begins; the placeholders of the streams after the first generated one
// are rewritten with these.
struct Offsets {
    long long before[std::size(joined_streams)] = {};
};

// With -lines: the waiting resume directives written, and the offsets.
Offsets finish_lines(base::Translation& t) {
    base::Streams& s = t.streams;
    base::for_each_stream(s, [](base::Stream* stream) { base::lines::finish(stream); });
    Offsets offsets;
    long long lines = 0;
    for (size_t i = 0; i < std::size(joined_streams); ++i) {
        offsets.before[i] = lines;
        lines += (s.*joined_streams[i].stream)->newlines();
    }
    return offsets;
}

// The streams whose directives name NAME.cpp at the join: those that learn
// their place in NAME.cpp only then.
bool resolved_at_join(const base::JoinedStream& joined) {
    return joined.stream == &base::Streams::alloc || joined.stream == &base::Streams::topm;
}

// The bytes of each joined stream's file.
struct Sizes {
    unsigned long long bytes[std::size(joined_streams)] = {};
};

// Closes the streams and notes the size of each joined one; false if any
// of them could not be written completely. With memory outputs the bytes
// are taken first.
bool close_streams(base::Translation& t, std::vector<std::string>* kept, Sizes& sizes) {
    base::Streams& s = t.streams;
    bool complete = true;
    for (size_t i = 0; i < std::size(joined_streams); ++i) {
        base::Stream*& stream = s.*joined_streams[i].stream;
        stream->flush();
        if (kept) kept->push_back(stream->memory());
        sizes.bytes[i] = stream->handed();
        if (!base::close_stream(stream)) complete = false;
    }
    if (kept) s.header->flush(), kept->push_back(s.header->memory());
    if (!base::close_stream(s.header)) complete = false;
    return complete;
}

// Writes the joined streams to the temporary beside the output file; the
// pair is renamed into place once both are complete. On a failure the
// temporaries are removed, and an existing pair stays as it was.
bool write_output(Run& run, const Offsets* offsets, const Sizes& sizes) {
    base::Translation& t = run.t;
    int fd = create_output_temporary(run.pair);
    if (fd < 0) return false;
    std::string own_name = offsets ? base::lines::escaped(run.path(t.names.output)) : "";
    bool ok = true;
    for (size_t i = 0; i < std::size(joined_streams); ++i) {
        // An empty stream's file (header.tmp always) adds nothing.
        if (sizes.bytes[i] == 0) continue;
        std::string name = run.path(joined_streams[i].file);
        if (offsets && resolved_at_join(joined_streams[i]))
            ok = ok && base::lines::append_resolving(fd, name.c_str(), offsets->before[i], own_name);
        else
            ok = ok && platform::append_file(fd, name.c_str(), sizes.bytes[i]);
    }
    ok = close(fd) == 0 && ok;
    return ok && commit_output_files(run.pair);
}

// The same join in memory, into the result's files.
void join_in_memory(Run& run, const std::vector<std::string>& kept, const Offsets* offsets, std::string& cpp) {
    std::string own_name = offsets ? base::lines::escaped(run.path(run.t.names.output)) : "";
    for (size_t i = 0; i < std::size(joined_streams); ++i) {
        if (offsets && resolved_at_join(joined_streams[i]))
            base::lines::append_resolving(cpp, kept[i], offsets->before[i], own_name);
        else
            cpp += kept[i];
    }
}

}  // namespace

void assemble_output(Run& run, std::string* cpp, std::string* htp) {
    base::Translation& t = run.t;
    Offsets offsets;
    bool lines = t.options.lines;
    if (lines) offsets = finish_lines(t);
    base::Sink sink = t.streams.sink;
    std::vector<std::string> kept;
    Sizes sizes;
    bool closed = close_streams(t, sink == base::Sink::memory ? &kept : nullptr, sizes);
    if (sink == base::Sink::memory) {
        join_in_memory(run, kept, lines ? &offsets : nullptr, *cpp);
        *htp = kept.back();
        return;
    }
    if (sink == base::Sink::none) {
        if (t.streams.try_files && !output_could_be_written(run.path(t.names.output)))
            base::fail(t, msg::create_output, t.names.output);
        return;
    }
    if (!closed || !write_output(run, lines ? &offsets : nullptr, sizes)) {
        const OutputPair& pair = run.pair;
        if (pair.not_restored && pair.kept_as.empty()) base::fail(t, msg::output_not_removed, t.names.output, t.names.header);
        if (pair.not_restored) base::fail(t, msg::output_not_restored, t.names.output, t.names.header, pair.kept_as);
        base::fail(t, msg::create_output, t.names.output);
    }
    // The lock's own file goes last: once its name is gone, a run that
    // starts creates a new one and locks that at once, and it must find no
    // other temporary of this run left to be removed under its hands.
    for (const char* name : {base::data_tmp_file, base::globals_file, base::topm_file, base::alloc_file,
                             base::header_tmp_file, base::htop_file})
        std::remove(run.path(name).c_str());
}

void stop(Run& run) { base::close_open_streams(run.t); }

}  // namespace driver
