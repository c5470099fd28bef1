#include "driver/assembly.h"

#include "base/line_directives.h"
#include "base/platform.h"
#include "base/report.h"
#include "base/run_state.h"
#include "base/streams.h"
#include "driver/output_files.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace driver {
namespace {

using base::run;

// With -lines: where the allocation and the entry-point streams begin in
// the output file, counted in lines before them.
struct Offsets {
    long long alloc = 0, topm = 0;
};

// With -lines: the waiting resume directives written, and the offsets of
// the streams whose directives are rewritten at the join.
Offsets finish_lines() {
    base::Streams& s = run.streams;
    for (base::Stream* stream : {s.header_tmp, s.htop, s.globals, s.topm, s.header, s.alloc})
        base::lines::finish(stream);
    Offsets offsets;
    for (base::Stream* stream : {s.globals, s.htop, s.header_tmp}) offsets.alloc += stream->newlines();
    offsets.topm = offsets.alloc + s.alloc->newlines();
    return offsets;
}

// Closes the streams in their fixed order; false if any of them could not
// be written completely.
bool close_streams() {
    base::Streams& s = run.streams;
    bool complete = true;
    for (base::Stream** stream : {&s.header_tmp, &s.htop, &s.globals, &s.topm, &s.header, &s.alloc})
        if (!base::close_stream(*stream)) complete = false;
    return complete;
}

// Writes the joined streams to the temporary beside the output file; the
// pair is renamed into place once both are complete. On a failure the
// temporaries are removed at exit, and an existing pair stays as it was.
// With -lines the placeholder directives of the last two streams get their
// line numbers in the output file.
bool write_output(const std::string& output, const Offsets* offsets) {
    int fd = create_output_temporary();
    if (fd < 0) return false;
    std::vector<char> buffer(1 << 18);
    bool ok = true;
    if (offsets) {
        std::string own_name = base::lines::escaped(output);
        for (const char* name : {base::globals_file, base::htop_file, base::header_tmp_file})
            ok = ok && platform::append_file(fd, name, buffer.data(), buffer.size());
        ok = ok && base::lines::append_resolving(fd, base::alloc_file, offsets->alloc, own_name);
        ok = ok && base::lines::append_resolving(fd, base::topm_file, offsets->topm, own_name);
    } else {
        for (const char* name :
             {base::globals_file, base::htop_file, base::header_tmp_file, base::alloc_file, base::topm_file})
            ok = ok && platform::append_file(fd, name, buffer.data(), buffer.size());
    }
    ok = close(fd) == 0 && ok;
    return ok && commit_output_files();
}

}  // namespace

void assemble_output() {
    const std::string& output = run.names.output;
    Offsets offsets;
    if (run.options.lines) offsets = finish_lines();
    if (!close_streams() || !write_output(output, run.options.lines ? &offsets : nullptr))
        base::fail(msg::create_output, output.c_str());
    for (const char* name : {base::data_tmp_file, base::htop_file, base::globals_file, base::topm_file,
                             base::alloc_file, base::header_tmp_file})
        std::remove(name);
    std::exit(0);
}

}  // namespace driver
