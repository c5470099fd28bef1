#include "text/text_input.h"

#include "base/report.h"

#include <cstdio>
#include <cstring>

namespace text_input {
namespace {

// Flex's own way of reading: a line at a time on a terminal, else one read
// of up to max bytes.
size_t raw_read(base::Translation& t, FILE* input, char* buf, size_t max, bool interactive) {
    size_t n = 0;
    if (interactive) {
        int c = '*';
        while (n < max && (c = getc(input)) != EOF && c != '\n') buf[n++] = static_cast<char>(c);
        if (c == '\n') buf[n++] = '\n';
        if (c == EOF && ferror(input)) base::fail_engine(t, "input in flex scanner failed");
        return n;
    }
    n = fread(buf, 1, max, input);
    if (n < max && ferror(input)) base::fail_engine(t, "input in flex scanner failed");
    return n;
}

}  // namespace

Folded fold(char* buf, size_t got, int next) {
    Folded folded;
    // Most templates hold neither byte: then the bytes stand as they are.
    if (void* mark = std::memchr(buf, '\x1a', got)) {
        got = static_cast<size_t>(static_cast<char*>(mark) - buf);
        folded.ended = true;
        next = EOF;
    }
    bool last_pairs = got > 0 && buf[got - 1] == '\r' && next == '\n';
    folded.took_next = last_pairs;
    char* carriage_return = static_cast<char*>(std::memchr(buf, '\r', got));
    if (!carriage_return) {
        folded.size = got;
        return folded;
    }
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
    folded.size = written;
    return folded;
}

size_t read(base::Translation& t, char* buf, size_t max, bool interactive) {
    base::Input& in = t.input;
    if (in.ended || max == 0) return 0;
    FILE* input = in.file;
    size_t got = raw_read(t, input, buf, max, interactive);
    if (got == 0) return 0;
    // A carriage return at the end of this read pairs with a newline that
    // starts the next one: the newline is taken now, in the pair's place.
    int next = EOF;
    if (buf[got - 1] == '\r') {
        next = getc(input);
        if (next == EOF && ferror(input)) base::fail_engine(t, "input in flex scanner failed");
    }
    Folded folded = fold(buf, got, next);
    if (next != EOF && !folded.took_next && !folded.ended) ungetc(next, input);
    if (folded.ended) in.ended = true;
    // A token is a C string up to its first NUL byte: while none has come,
    // its length is the engine's.
    if (!in.nul_delivered && std::memchr(buf, '\0', folded.size)) in.nul_delivered = true;
    if (folded.size > 0) in.last_byte = buf[folded.size - 1];
    return folded.size;
}

}  // namespace text_input
