// The template is read in text mode: a carriage return right before a
// newline is dropped (also when the pair straddles two reads), a lone
// carriage return is an ordinary byte, and a byte 0x1A ends the input as if
// the file ended there. The scanner and every later reading of the
// template (the template line of a message) fold the bytes with fold().
#pragma once

#include "base/translation.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace text_input {

struct Folded {
    size_t size = 0;            // the bytes kept, at the front of the buffer
    bool ended = false;         // a 0x1A byte ended the input
    bool took_next = false;     // `next` was a newline that the last carriage return paired with
};

// Folds the `got` raw bytes of buf in place. `next` is the raw byte after
// them, or EOF when there is none (or it is not known, then a carriage
// return at the end stays).
Folded fold(char* buf, size_t got, int next);

// Folds the raw bytes piece by piece, handing each folded piece to `take`;
// a 0x1A byte ends them.
template <class Take>
void fold_each(std::string_view raw, Take&& take) {
    char piece[4096];
    for (size_t at = 0; at < raw.size();) {
        size_t n = std::min(sizeof piece, raw.size() - at);
        std::memcpy(piece, raw.data() + at, n);
        int next = at + n < raw.size() ? static_cast<unsigned char>(raw[at + n]) : EOF;
        Folded folded = fold(piece, n, next);
        take(std::string_view(piece, folded.size));
        if (folded.ended) return;
        at += n + (folded.took_next ? 1 : 0);
    }
}

// Fills buf with at most max bytes of folded input from the translation's
// template: a line at a time when the input is interactive, else as much as
// one read gives. Returns 0 at the end of the input, and ever after once a
// 0x1A byte was read. A read error stops the run as a scanner failure.
size_t read(base::Translation& t, char* buf, size_t max, bool interactive);

// The token's text as the actions write it: up to its first NUL byte. The
// length is the engine's while no NUL byte has been read.
inline std::string_view token_text(const base::Translation& t, const char* text, size_t length) {
    return t.input.nul_delivered ? std::string_view(text) : std::string_view(text, length);
}

}  // namespace text_input
