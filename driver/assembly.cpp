#include "driver/assembly.h"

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
bool write_output() {
    int fd = create_output_temporary();
    if (fd < 0) return false;
    std::vector<char> buffer(1 << 18);
    bool ok = true;
    for (const char* name :
         {base::globals_file, base::htop_file, base::header_tmp_file, base::alloc_file, base::topm_file})
        ok = ok && platform::append_file(fd, name, buffer.data(), buffer.size());
    ok = close(fd) == 0 && ok;
    return ok && commit_output_files();
}

}  // namespace

void assemble_output() {
    const std::string& output = run.names.output;
    if (!close_streams() || !write_output()) base::fail(msg::create_output, output.c_str());
    for (const char* name : {base::data_tmp_file, base::htop_file, base::globals_file, base::topm_file,
                             base::alloc_file, base::header_tmp_file})
        std::remove(name);
    std::exit(0);
}

}  // namespace driver
