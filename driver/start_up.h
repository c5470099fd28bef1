// Start-up: the options and names from the command line, the template and
// the output streams, the definition file in DLL mode; then the scanner.
#pragma once

namespace driver {

// Returns the position of the first element equal to the option, the
// program name at position 0 included, or -1.
int find_option(int argc, const char* const argv[], const char* option);

// Runs the translation; never returns.
[[noreturn]] void start(int argc, char* argv[]);

}  // namespace driver
