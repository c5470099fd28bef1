// The command-line elements beyond the five options: --help, -h and
// --version as the only element, and -o DIR, which writes the outputs into
// another directory.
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
// directory the run started in; then the run changes into DIR and does
// everything else there with the base name NAME, the last path component
// of BASE: the output files, the temporary streams, the directory lock and
// the names in the generated text. The result is the same as a run inside
// DIR on a copy of the template.
//
// Without -o the command line is passed on unchanged.
#pragma once

#include <string>
#include <vector>

namespace driver {

struct CommandLine {
    // The program name and the elements that no -o took, with the null
    // pointer after them, as in argv.
    std::vector<char*> elements;
    // The directory of the last -o, or null without -o.
    const char* output_directory = nullptr;
    // The last element is an -o: refused once the options are known.
    bool directory_not_given = false;

    int count() const { return static_cast<int>(elements.size()) - 1; }
    char** vector() { return elements.data(); }
};

// Reads the command line. --help or -h as the only element, with no
// template of that name, prints the usage text on standard output and ends
// the process with status 0; --version the same with "tplc VERSION". An -o
// with no element after it is recorded, for start-up to refuse.
CommandLine read_command_line(int argc, char* argv[]);

// The stem of the output names for the base name: the base name itself
// without -o, its last path component with -o.
std::string output_stem(const CommandLine& line, const std::string& base);

// With -o: changes into the output directory, or ends the run with its
// message (naming the reason) and status 1 when it does not exist, is no
// directory or cannot be entered.
// Without -o it does nothing.
void enter_output_directory(const CommandLine& line);

// The usage text that --help prints.
extern const char* const usage_text;

}  // namespace driver
