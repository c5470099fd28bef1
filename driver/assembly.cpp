#include "driver/assembly.h"

#include "driver/messages.h"
#include "driver/output.h"
#include "driver/output_files.h"
#include "driver/report.h"
#include "driver/run_state.h"
#include "driver/streams.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace driver {
namespace {

// Closes the streams in their fixed order; false if any of them could not
// be written completely.
bool close_streams() {
    Streams& s = run.streams;
    bool complete = true;
    for (Stream** stream : {&s.header_tmp, &s.htop, &s.globals, &s.topm, &s.header, &s.alloc}) {
        if (*stream && !(*stream)->close()) complete = false;
        *stream = nullptr;
    }
    return complete;
}

// Appends the bytes of the named file to fd: in the kernel where it can,
// else through the buffer.
bool append_file(int fd, const char* name, std::vector<char>& buffer) {
    int in = open(name, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    bool ok = true;
    ssize_t copied;
    while ((copied = copy_file_range(in, nullptr, fd, nullptr, size_t{1} << 30, 0)) > 0) {
    }
    if (copied < 0) {
        // Not supported between these files: the bytes copied so far stay,
        // the rest goes through user space from where the copy stopped.
        for (;;) {
            ssize_t n = read(in, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            if (!write_all(fd, buffer.data(), static_cast<size_t>(n))) {
                ok = false;
                break;
            }
        }
    }
    close(in);
    return ok;
}

// Writes the joined streams to the temporary beside the output file; the
// pair is renamed into place once both are complete. On a failure the
// temporaries are removed at exit, and an existing pair stays as it was.
bool write_output() {
    int fd = create_output_temporary();
    if (fd < 0) return false;
    std::vector<char> buffer(1 << 18);
    bool ok = true;
    for (const char* name : {globals_file, htop_file, header_tmp_file, alloc_file, topm_file})
        ok = ok && append_file(fd, name, buffer);
    ok = close(fd) == 0 && ok;
    return ok && commit_output_files();
}

}  // namespace

void assemble_output() {
    const std::string& output = run.names.output;
    if (!close_streams() || !write_output()) fail(msg::create_output, output.c_str());
    for (const char* name : {data_tmp_file, htop_file, globals_file, topm_file, alloc_file, header_tmp_file})
        std::remove(name);
    std::exit(0);
}

}  // namespace driver
