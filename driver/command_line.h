// The command line: the options of the options table wherever they stand,
// --help, -h and --version as the only element, and -o DIR, which writes
// the outputs into another directory.
//
// -o takes the element after it as the output directory, whatever that
// element is: in `tplc -o -dll m` the directory is "-dll" and no DLL is
// made. The elements that an -o takes, and the -o itself, are removed
// before the options are looked for and the base name is taken, so the
// base name is the last element that no -o took (`tplc -o out m` and
// `tplc m -o out` mean the same). With several -o the last one counts.
// When no element is left, the base name is kestrin, as with an empty
// command line.
//
// With -o the template is read from BASE.tpl as given, relative to the
// directory the run started in; everything else goes into DIR with the
// base name NAME, the last path component of BASE: the output files, the
// temporary streams, the directory lock and the names in the generated
// text.
#pragma once

#include "api/translation.h"

#include <cstdio>
#include <string>
#include <vector>

namespace driver {

struct CommandLine {
    // The elements after the program name that no -o took.
    std::vector<std::string> elements;
    // The request that the elements make: options, base name, -o DIR.
    tplc::Request request;
    // The last element is an -o: refused once the options are known.
    bool directory_not_given = false;
};

// Reads the command line.
CommandLine read_command_line(int argc, const char* const argv[]);

// --help or -h as the only element, with no template of that name, prints
// the usage text on standard output; --version the same with
// "tplc VERSION", on `out`. True when it answered; the status is then in
// *status.
bool answer_help_or_version(int argc, const char* const argv[], FILE* out, int* status);

// The stem of the output names for the base name: the base name itself
// without -o, its last path component with -o.
std::string output_stem(const tplc::Request& request);

}  // namespace driver
