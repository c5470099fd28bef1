#include "scanner/text_input.h"

#include "base/report.h"
#include "base/run_state.h"

#include <cstdio>
#include <cstring>

namespace text_input {
namespace {

// Flex's own way of reading: a line at a time on a terminal, else one read
// of up to max bytes.
size_t raw_read(FILE* input, char* buf, size_t max, bool interactive) {
    size_t n = 0;
    if (interactive) {
        int c = '*';
        while (n < max && (c = getc(input)) != EOF && c != '\n') buf[n++] = static_cast<char>(c);
        if (c == '\n') buf[n++] = '\n';
        if (c == EOF && ferror(input)) base::fail_engine("input in flex scanner failed");
        return n;
    }
    n = fread(buf, 1, max, input);
    if (n < max && ferror(input)) base::fail_engine("input in flex scanner failed");
    return n;
}

}  // namespace

size_t read(FILE* input, char* buf, size_t max, bool interactive) {
    if (base::run.input_ended || max == 0) return 0;
    size_t got = raw_read(input, buf, max, interactive);
    if (got == 0) return 0;
    // A carriage return at the end of this read pairs with a newline that
    // starts the next one: the newline is taken now, in the pair's place.
    bool last_pairs = false;
    if (buf[got - 1] == '\r') {
        int next = getc(input);
        if (next == '\n')
            last_pairs = true;
        else if (next != EOF)
            ungetc(next, input);
        else if (ferror(input))
            base::fail_engine("input in flex scanner failed");
    }
    // Most templates hold neither byte: then the read stands as it is.
    if (void* mark = std::memchr(buf, '\x1a', got)) {
        got = static_cast<size_t>(static_cast<char*>(mark) - buf);
        base::run.input_ended = true;
        last_pairs = false;
    }
    char* carriage_return = static_cast<char*>(std::memchr(buf, '\r', got));
    if (!carriage_return) return got;
    size_t written = static_cast<size_t>(carriage_return - buf);
    for (size_t r = written; r < got; ++r) {
        char c = buf[r];
        if (c == '\r') {
            bool last = r + 1 == got;
            if (!last && buf[r + 1] == '\n') continue;
            if (last && last_pairs) c = '\n';
        }
        buf[written++] = c;
    }
    return written;
}

}  // namespace text_input
