#include "driver/command_line.h"

#include "base/report.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#ifndef TPLC_VERSION
#error "TPLC_VERSION must be defined by the build"
#endif

namespace driver {

const char* const usage_text =
    "Usage: tplc [option...] [-o DIR] BASE\n"
    "       tplc --help | -h | --version\n"
    "\n"
    "Translates the model template BASE.tpl into NAME.cpp and NAME.htp (and\n"
    "NAME.def with -dll or -gaussdll), where NAME is BASE, or with -o the last\n"
    "path component of BASE. The last element that no -o took is the base name;\n"
    "the options are recognised wherever they stand. With no such element the\n"
    "base name is kestrin.\n"
    "\n"
    "Options:\n"
    "  -bounds     main installs the exit hook ad_boundf\n"
    "  -dll        the entry point is an exported function NAME; NAME.def is written\n"
    "  -gaussdll   as -dll, but the function returns int and takes char * dll_options\n"
    "  -debug      with -dll or -gaussdll: a prototype and a main that calls the function\n"
    "  -no_pad     no pad reference lines at the start of the procedure functions\n"
    "  -lines      #line directives, so that the compiler reports errors in template\n"
    "              text at their line of BASE.tpl\n"
    "  -gnu_errors errors and warnings as NAME.tpl:LINE:COLUMN: error: TEXT with the\n"
    "              template line and a caret, in plain sentences with hints; an\n"
    "              element before the base name that is no option is refused\n"
    "  -o DIR      read BASE.tpl as given, write everything into the existing directory\n"
    "              DIR, and use NAME, the last path component of BASE\n"
    "  --help, -h  as the only element: print this text and exit\n"
    "  --version   as the only element: print tplc and the version, and exit\n"
    "\n"
    "Files:\n"
    "  BASE.tpl    the template, read\n"
    "  NAME.cpp    the generated source, replaced only once complete\n"
    "  NAME.htp    the generated class declarations\n"
    "  NAME.def    the module-definition file, with -dll or -gaussdll\n"
    "  xxglobal.tmp xxhtop.tmp header.tmp xxalloc.tmp xxtopm.tmp\n"
    "              temporary streams, removed after a successful run\n"
    "\n"
    "Exit status: 0 translated; 1 an error, with its message on standard error;\n"
    "2 the scanner engine failed (for example the template cannot be read).\n";

namespace {

bool file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// --help, -h and --version answer only as the only element, and only when
// no template of that name is there to be translated.
void answer_help_or_version(int argc, char* argv[]) {
    if (argc != 2) return;
    const char* element = argv[1];
    bool help = std::strcmp(element, "--help") == 0 || std::strcmp(element, "-h") == 0;
    bool version = std::strcmp(element, "--version") == 0;
    if (!help && !version) return;
    if (file_exists(std::string(element) + ".tpl")) return;
    if (help)
        std::fputs(usage_text, stdout);
    else
        std::fputs("tplc " TPLC_VERSION "\n", stdout);
    std::exit(std::fflush(stdout) == 0 ? 0 : 1);
}

}  // namespace

CommandLine read_command_line(int argc, char* argv[]) {
    answer_help_or_version(argc, argv);

    CommandLine line;
    line.elements.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") != 0) {
            line.elements.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc) {
            line.directory_not_given = true;
            break;
        }
        line.output_directory = argv[++i];
    }
    line.elements.push_back(nullptr);
    if (!line.output_directory) {
        // Without -o the elements are exactly argv's.
        line.elements.assign(argv, argv + argc + 1);
    }
    return line;
}

std::string output_stem(const CommandLine& line, const std::string& base) {
    if (!line.output_directory) return base;
    std::string::size_type slash = base.rfind('/');
    return slash == std::string::npos ? base : base.substr(slash + 1);
}

void enter_output_directory(const CommandLine& line) {
    if (!line.output_directory) return;
    struct stat st;
    if (stat(line.output_directory, &st) == 0 && !S_ISDIR(st.st_mode)) errno = ENOTDIR;
    else if (chdir(line.output_directory) == 0) return;
    base::fail(msg::output_directory_unusable, line.output_directory, std::strerror(errno));
}

}  // namespace driver
