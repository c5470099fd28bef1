// One run of the driver: the translation, the request it serves, and what
// the driver holds for it (the template file, the output pair, the
// directory lock). The run's destructor gives all of it back, after a
// refusal too.
#pragma once

#include "api/translation.h"
#include "base/translation.h"
#include "driver/output_files.h"

#include <cstdio>
#include <string>
#include <vector>

namespace driver {

struct Run {
    explicit Run(const tplc::Request& request);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    base::Translation t;
    const tplc::Request& request;
    OutputPair pair;
    FILE* input = nullptr;
    int lock = -1;
    std::string definition;  // NAME.def, when it goes to memory

    // From the command line: the elements that no -o took, checked under
    // -gnu_errors for unknown options; an -o with nothing after it; the
    // process ends with the run (signals stay held after the commit).
    const std::vector<std::string>* elements = nullptr;
    bool directory_not_given = false;
    bool ends_process = false;

    // The path of a file in the output directory.
    std::string path(const std::string& name) const { return t.streams.directory + name; }
};

// The options, names and output streams, the template opened, the
// definition file in DLL mode.
void start(Run& run);

// The first element before the base name that starts with '-' and is no
// option, or null. The element after an option that takes a value is that
// value.
const std::string* first_unknown_option(const std::vector<std::string>& elements);

// The checks of the mandatory sections, the closing functions and
// defaults, the entry point and the closing text of the header.
void end_of_input(Run& run);

// The five temporary streams joined into NAME.cpp, the pair renamed into
// place, the temporaries removed; with memory outputs, NAME.cpp and
// NAME.htp into the strings.
void assemble_output(Run& run, std::string* cpp, std::string* htp);

// Runs the translation: start, the scanner, the end of input and the
// assembly; a refusal or a failed allocation ends it with its status.
tplc::Result translate(Run& run);

// The records of the translation's messages as the API gives them; the
// records are taken.
std::vector<tplc::Message> take_messages(base::Translation& t);

// The translation that a command line asks for (past --help and
// --version), its trace and messages to the streams given; the records of
// the messages are kept when asked, which changes nothing that the
// streams, the files or the status show.
tplc::Result translate_command_line(int argc, const char* const argv[], FILE* out, FILE* err, bool keep_messages);

// After a refusal: every open stream flushed and closed, so that the
// temporary files keep what was written to them.
void stop(Run& run);

}  // namespace driver
