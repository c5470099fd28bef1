#include "driver/assembly.h"

#include "base/platform.h"
#include "base/report.h"
#include "base/run_state.h"
#include "base/streams.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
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

// The mode that a newly created file gets, or that of the output file it
// replaces.
mode_t output_mode(const std::string& output) {
    struct stat existing;
    if (stat(output.c_str(), &existing) == 0) return existing.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes the joined streams beside the output file and renames it over the
// output once complete. A failure leaves an existing output as it was.
bool write_output(const std::string& output) {
    std::string partial = output + ".XXXXXX";
    int fd = mkstemp(partial.data());
    if (fd < 0) return false;
    std::vector<char> buffer(1 << 18);
    bool ok = fchmod(fd, output_mode(output)) == 0;
    for (const char* name :
         {base::globals_file, base::htop_file, base::header_tmp_file, base::alloc_file, base::topm_file})
        ok = ok && platform::append_file(fd, name, buffer.data(), buffer.size());
    ok = close(fd) == 0 && ok;
    ok = ok && rename(partial.c_str(), output.c_str()) == 0;
    if (!ok) unlink(partial.c_str());
    return ok;
}

}  // namespace

void assemble_output() {
    const std::string& output = run.names.output;
    if (!close_streams() || !write_output(output)) base::fail(msg::create_output, output.c_str());
    for (const char* name : {base::data_tmp_file, base::htop_file, base::globals_file, base::topm_file,
                             base::alloc_file, base::header_tmp_file})
        std::remove(name);
    std::exit(0);
}

}  // namespace driver
