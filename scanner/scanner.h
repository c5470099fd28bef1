// The scanner: one pass over the template, the rule actions doing all the
// translating. It never returns: the end-of-input action ends the process.
#pragma once

#include <cstdio>

namespace scanner {

// A character that no rule takes: the line and the character; ends the
// run with status 1.
[[noreturn]] void unrecognised(const char* text);

// A newline: the line counter counts it.
void count_line();

// Scans the template to its end.
[[noreturn]] void run(FILE* input);

}  // namespace scanner
