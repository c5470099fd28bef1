#include "driver/start_up.h"

#include "driver/messages.h"
#include "driver/output.h"
#include "driver/output_files.h"
#include "driver/report.h"
#include "driver/run_state.h"
#include "driver/streams.h"
#include "scanner/scanner.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace driver {

RunState run;

namespace {

void set_names(const std::string& base) {
    Names& n = run.names;
    n.base = base;
    n.template_ = base + ".tpl";
    n.output = base + ".cpp";
    n.header = base + ".htp";
    n.definition = base + ".def";
}

void write_definition_file() {
    const std::string& base = run.names.base;
    FILE* definition = std::fopen(run.names.definition.c_str(), "w");
    if (!definition) fail(msg::open_file, run.names.definition.c_str());
    out(definition, "LIBRARY ", base, "\n\n", "EXPORTS\n", "\t", base, "\n");
    if (std::fclose(definition) != 0) fail(msg::open_file, run.names.definition.c_str());
}

// Runs in one directory serialise here: the fixed-name temporary files are
// shared by every run in the directory. The lock is held on a descriptor
// of the directory itself, so it creates no file, and it ends with the
// process. Where the directory cannot be locked, the run goes on unlocked.
void lock_working_directory() {
    int directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return;
    while (flock(directory, LOCK_EX) != 0 && errno == EINTR) {
    }
}

Stream* open_or_fail(const char* name) {
    Stream* stream = open_stream(name);
    if (!stream) fail(msg::open_file, name);
    return stream;
}

}  // namespace

int find_option(int argc, const char* const argv[], const char* option) {
    for (int i = 0; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) return i;
    return -1;
}

void start(int argc, char* argv[]) {
    Options& o = run.options;
    o.bounds = find_option(argc, argv, "-bounds") >= 0;
    if (find_option(argc, argv, "-dll") >= 0) o.dll = true;
    if (find_option(argc, argv, "-gaussdll") >= 0) o.dll = o.gaussdll = true;
    o.debug = find_option(argc, argv, "-debug") >= 0;
    o.no_pad = find_option(argc, argv, "-no_pad") >= 0;

    FILE* input;
    if (argc < 2) {
        set_names("kestrin");
        input = std::fopen(run.names.template_.c_str(), "r");
        if (!input) fail(msg::open_default_input, run.names.template_.c_str());
    } else {
        set_names(argv[argc - 1]);
        input = std::fopen(run.names.template_.c_str(), "r");
        if (!input) fail(msg::open_input, run.names.template_.c_str());
        if (o.dll) write_definition_file();
    }

    lock_working_directory();
    Streams& s = run.streams;
    s.htop = open_or_fail(htop_file);
    s.globals = open_or_fail(globals_file);
    prepare_output_files(run.names.output, run.names.header);
    s.header = open_header_temporary();
    if (!s.header) fail(msg::open_file, run.names.header.c_str());
    s.alloc = open_or_fail(alloc_file);
    out(s.alloc, "#include <", run.names.header, ">\n\n");
    s.header_tmp = open_or_fail(header_tmp_file);

    scanner::run(input);
}

}  // namespace driver
