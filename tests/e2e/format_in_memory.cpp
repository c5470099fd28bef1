// format_in_memory ARGS...: what `tplc -format ARGS...` writes, with the
// template read into memory first and aligned there, as the editor server
// aligns its text (aligned_declarations), where tplc -format streams the
// file. bench/corpus runs the two over generated templates:
//
//   bench/corpus build/tests/format_in_memory build/tplc --b-args -format
//
// A command line that -format answers before it reads the template (-o
// with nothing after it, an unknown option under -gnu_errors) and a
// template that is no regular file (missing, a directory) are handed to
// tplc -format itself, so that only the alignment is compared.
#include "api/translation.h"
#include "driver/command_line.h"
#include "driver/run.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[]) {
    std::vector<const char*> elements{TPLC_BINARY, "-format"};
    for (int i = 1; i < argc; ++i) elements.push_back(argv[i]);
    elements.push_back(nullptr);
    driver::CommandLine line = driver::read_command_line(static_cast<int>(elements.size()) - 1, elements.data());
    bool answered_first = line.directory_not_given ||
                          (line.request.options.gnu_errors && driver::first_unknown_option(line.elements));
    const std::string path = line.request.base + ".tpl";
    struct stat status;
    if (!answered_first && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            std::string text;
            char block[65536];
            for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, got);
            std::fclose(file);
            tplc::Request analysis = tplc::analysis_request(line.request);
            analysis.text = text;
            std::string aligned = tplc::aligned_declarations(text, tplc::translate(analysis));
            std::fwrite(aligned.data(), 1, aligned.size(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    execv(TPLC_BINARY, const_cast<char* const*>(elements.data()));
    std::perror(TPLC_BINARY);
    return 127;
}
