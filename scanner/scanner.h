// The scanner: one pass over the template, the rule actions doing all the
// translating. It never returns: the end-of-input action ends the process.
#pragma once

#include <cstdio>
#include <string_view>

namespace scanner {

// A character that no rule takes: the line and the character; ends the
// run with status 1.
[[noreturn]] void unrecognised(const char* text);

// A newline: the line counter counts it.
void count_line();

// Where the current token stands, worked out only when a message needs it.
struct TokenPlace {
    bool current = false;       // a token is being acted on
    bool at_end = false;        // the end-of-input action runs
    long long offset = 0;       // of the token's first byte in the folded input
    std::string_view text;      // the token's bytes
    int start_condition = 0;    // the start condition its rule matched in
};
TokenPlace token_place();

// Scans the template to its end.
[[noreturn]] void run(FILE* input);

}  // namespace scanner
