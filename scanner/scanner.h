// The scanner: one pass over the template, the rule actions doing all the
// translating. It never returns: the end-of-input action ends the process.
#pragma once

#include <cstdio>

namespace scanner {

// The line counter: 1 at start, one more for every newline read. It is 64
// bits wide, so that no template can make it overflow.
extern long long line_counter;

// The report of a character that no rule takes: the line and the character that no rule takes; ends
// the run with status 1.
[[noreturn]] void unrecognised(const char* text);

// The scanner engine's fatal error: the message and "\n" on standard
// error, status 2. Also used when reading the template fails.
[[noreturn]] void fatal_error(const char* message);

// Scans the template to its end.
[[noreturn]] void run(FILE* input);

}  // namespace scanner
