// The template is read in text mode: a carriage return right before a
// newline is dropped (also when the pair straddles two reads), a lone
// carriage return is an ordinary byte, and a byte 0x1A ends the input as if
// the file ended there.
#pragma once

#include <cstddef>
#include <cstdio>

namespace text_input {

// Fills buf with at most max bytes of folded input: a line at a time when
// the input is interactive, else as much as one read gives. Returns 0 at
// the end of the input, and ever after once a 0x1A byte was read (the
// run state keeps that). A read error stops the run as a scanner failure.
size_t read(FILE* input, char* buf, size_t max, bool interactive);

}  // namespace text_input
