#include "driver/start_up.h"

#include "base/output.h"
#include "base/platform.h"
#include "base/report.h"
#include "base/run_state.h"
#include "base/streams.h"
#include "diagnostics/gnu_errors.h"
#include "driver/command_line.h"
#include "driver/output_files.h"
#include "scanner/scanner.h"

#include <cstring>

namespace driver {
namespace {

using base::run;

void set_names(const std::string& base) {
    base::Names& n = run.names;
    n.base = base;
    n.template_ = base + ".tpl";
    n.output = base + ".cpp";
    n.header = base + ".htp";
    n.definition = base + ".def";
}

void write_definition_file() {
    const std::string& base = run.names.base;
    FILE* definition = std::fopen(run.names.definition.c_str(), "w");
    if (!definition) base::fail(msg::open_file, run.names.definition.c_str());
    base::out(definition, "LIBRARY ", base, "\n\n", "EXPORTS\n", "\t", base, "\n");
    if (std::fclose(definition) != 0) base::fail(msg::open_file, run.names.definition.c_str());
}

base::Stream* open_or_fail(const char* name) {
    base::Stream* stream = base::open_stream(name);
    if (!stream) base::fail(msg::open_file, name);
    return stream;
}

}  // namespace

int find_option(int argc, const char* const argv[], const char* option) {
    for (int i = 0; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) return i;
    return -1;
}

void start(int argc, char* argv[]) {
    // From here on the elements that an -o took are gone.
    CommandLine line = read_command_line(argc, argv);
    argc = line.count();
    argv = line.vector();

    base::Options& o = run.options;
    o.bounds = find_option(argc, argv, "-bounds") >= 0;
    if (find_option(argc, argv, "-dll") >= 0) o.dll = true;
    if (find_option(argc, argv, "-gaussdll") >= 0) o.dll = o.gaussdll = true;
    o.debug = find_option(argc, argv, "-debug") >= 0;
    o.no_pad = find_option(argc, argv, "-no_pad") >= 0;
    o.lines = find_option(argc, argv, "-lines") >= 0;
    if ((o.gnu_errors = find_option(argc, argv, "-gnu_errors") >= 0)) diagnostics::use_gnu_errors(argc, argv);
    if (line.directory_not_given) base::fail(msg::output_directory_not_given);

    FILE* input;
    if (argc < 2) {
        set_names("kestrin");
        input = std::fopen(run.names.template_.c_str(), "r");
        if (!input) base::fail(msg::open_default_input, run.names.template_.c_str());
    } else {
        set_names(output_stem(line, argv[argc - 1]));
        run.names.template_ = std::string(argv[argc - 1]) + ".tpl";  // as given, also with -o
        input = std::fopen(run.names.template_.c_str(), "r");
        if (!input) base::fail(msg::open_input, run.names.template_.c_str());
    }
    enter_output_directory(line);
    if (o.dll) write_definition_file();  // never without an element: no option then

    // Runs in one directory serialise here: the fixed-name temporary files
    // are shared by every run in the directory.
    platform::lock_directory(".");
    base::Streams& s = run.streams;
    s.htop = open_or_fail(base::htop_file);
    s.globals = open_or_fail(base::globals_file);
    prepare_output_files(run.names.output, run.names.header);
    s.header = open_header_temporary();
    if (!s.header) base::fail(msg::open_file, run.names.header.c_str());
    s.alloc = open_or_fail(base::alloc_file);
    base::out(s.alloc, "#include <", run.names.header, ">\n\n");
    s.header_tmp = open_or_fail(base::header_tmp_file);

    scanner::run(input);
}

}  // namespace driver
