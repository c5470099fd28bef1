#include "base/line_directives.h"

#include "base/characters.h"
#include "base/platform.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace base {

namespace {

// The bytes that can change the state in code.
struct CodeStops {
    bool stop[256] = {};
    constexpr CodeStops() { stop[int{'/'}] = stop[int{'"'}] = stop[int{'\''}] = true; }
};
constexpr CodeStops code_stops;

// The first byte from `at` on that can change the state in code, or `end`;
// sixteen bytes at a time where the machine can. `begin`, the start of
// the text, lets the last block overlap the one before.
const char* next_code_stop(const char* begin, const char* at, const char* end) {
#if defined(__SSE2__)
    const __m128i slash = _mm_set1_epi8('/'), quote = _mm_set1_epi8('"'), apostrophe = _mm_set1_epi8('\'');
    auto stops = [&](const char* from) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, slash), _mm_cmpeq_epi8(bytes, quote)),
                                    _mm_cmpeq_epi8(bytes, apostrophe));
        return static_cast<unsigned>(_mm_movemask_epi8(hits));
    };
    for (; end - at >= 16; at += 16)
        if (unsigned mask = stops(at)) return at + __builtin_ctz(mask);
    if (at < end && end - begin >= 16) {
        const char* from = end - 16;
        unsigned mask = stops(from) >> (at - from);
        return mask ? at + __builtin_ctz(mask) : end;
    }
#else
    (void)begin;
#endif
    while (at < end && !code_stops.stop[static_cast<unsigned char>(*at)]) ++at;
    return at;
}

}  // namespace

// The identifier or number that ends at `to`, after the bytes from `from`
// that hold no stop byte.
void CodeLexer::note_word(const char* from, const char* to) {
    const char* start = to;
    while (start > from && to - start < 4 && is_word(start[-1])) --start;
    size_t length = static_cast<size_t>(to - start);
    if (start > from && to - start < 4) {
        word_length_ = 0;  // the word begins within these bytes
    } else if (start == from) {
        // The bytes are all word bytes: they go on the word before them.
    } else {
        word_length_ = 4;  // longer than any prefix
        return;
    }
    for (size_t k = 0; k < length; ++k) {
        if (word_length_ < 3) word_[word_length_] = start[k];
        if (word_length_ < 4) ++word_length_;
    }
}

namespace {

// Whether text read from code can end anywhere but in code, as far as the
// next line is concerned: only with "/*" or R" in it, or a backslash at
// its end. Most lines have none of them and need no closer look. The two
// pairs are looked for sixteen starting places at a time where the machine
// can, the last block overlapping the one before.
bool may_stay_open(std::string_view text) {
    size_t size = text.size();
    if (size == 0) return false;
    const char* data = text.data();
    if (data[size - 1] == '\\') return true;
    size_t at = 0;
#if defined(__SSE2__)
    if (size >= 17) {
        const __m128i slash = _mm_set1_epi8('/'), star = _mm_set1_epi8('*');
        const __m128i r = _mm_set1_epi8('R'), quote = _mm_set1_epi8('"');
        auto pairs_at = [&](const char* from) {
            __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 1));
            __m128i comment = _mm_and_si128(_mm_cmpeq_epi8(first, slash), _mm_cmpeq_epi8(second, star));
            __m128i raw = _mm_and_si128(_mm_cmpeq_epi8(first, r), _mm_cmpeq_epi8(second, quote));
            return _mm_movemask_epi8(_mm_or_si128(comment, raw)) != 0;
        };
        for (; at + 17 <= size; at += 16)
            if (pairs_at(data + at)) return true;
        return at + 1 < size && pairs_at(data + size - 17);
    }
#endif
    for (; at + 1 < size; ++at)
        if ((data[at] == '/' && data[at + 1] == '*') || (data[at] == 'R' && data[at + 1] == '"')) return true;
    return false;
}

}  // namespace

void CodeLexer::feed(std::string_view text) {
    if (state_ == code && !may_stay_open(text)) {
        note_word(text.data(), text.data() + text.size());
        return;
    }
    lex(text);
}

// The text of the line stays in code, as above, when the text before its
// line end does: then no word stands before the cursor. A backslash right
// before the line end sends the line the long way, as it sends the text
// alone.
void CodeLexer::feed_line(std::string_view line) {
    size_t size = line.size();
    bool backslash = size >= 2 && line[size - 2] == '\\';
    if (state_ == code && !backslash && !may_stay_open(line)) {
        word_length_ = 0;
        return;
    }
    lex(line);
}

// Byte by byte through the states, passing over runs of bytes that change
// nothing.
void CodeLexer::lex(std::string_view text) {
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        // Most bytes change nothing: they are passed over in a run.
        const char* stop = at;
        switch (state_) {
            case code:
                stop = next_code_stop(text.data(), at, end);
                note_word(at, stop);
                break;
            case line_comment:
                stop = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
                if (!stop) stop = end;
                if (stop > at) escape_ = stop[-1] == '\\';
                break;
            case block:
                stop = static_cast<const char*>(std::memchr(at, '*', static_cast<size_t>(end - at)));
                if (!stop) stop = end;
                break;
            case raw:
                stop = static_cast<const char*>(std::memchr(at, ')', static_cast<size_t>(end - at)));
                if (!stop) stop = end;
                break;
            default: break;
        }
        if (stop == end) return;
        step(*stop);
        at = stop + 1;
    }
}

void CodeLexer::step(char c) {
    switch (state_) {
        case code:
            if (c == '/') {
                state_ = slash;
            } else if (c == '"') {
                // R, u8R, uR, UR or LR right before the quote opens a raw string.
                std::string_view word(word_, word_length_ < 4 ? word_length_ : 0);
                bool raw_prefix = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
                state_ = raw_prefix ? raw_delimiter : string;
                delimiter_.clear();
                escape_ = false;
            } else if (c == '\'') {
                // After a digit or letter other than a character prefix, a
                // quote separates digits (1'000).
                std::string_view word(word_, word_length_ < 4 ? word_length_ : 0);
                if (word_length_ == 0 || word == "u8" || word == "u" || word == "U" || word == "L") {
                    state_ = character;
                    escape_ = false;
                }
            } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
                if (word_length_ < 3) word_[word_length_] = c;
                if (word_length_ < 4) ++word_length_;
                return;
            }
            word_length_ = 0;
            break;
        case slash:
            if (c == '/') {
                state_ = line_comment;
                escape_ = false;
            } else if (c == '*') {
                state_ = block;
            } else {
                enter_code();
                step(c);
            }
            break;
        case line_comment:
            if (c == '\n' && !escape_) enter_code();
            escape_ = c == '\\';
            break;
        case block: if (c == '*') state_ = block_star; break;
        case block_star:
            if (c == '/')
                enter_code();
            else if (c != '*')
                state_ = block;
            break;
        case string:
        case character:
            if (escape_)
                escape_ = false;
            else if (c == '\\')
                escape_ = true;
            else if (c == (state_ == string ? '"' : '\'') || c == '\n')
                enter_code();
            break;
        case raw_delimiter:
            if (c == '(')
                state_ = raw;
            else if (c == ' ' || c == ')' || c == '\\' || c == '\t' || c == '\n' || delimiter_.size() >= 16)
                enter_code();  // no raw string after all: the compiler refuses it
            else
                delimiter_.push_back(c);
            break;
        case raw:
            if (c == ')') state_ = raw_close, matched_ = 0;
            break;
        case raw_close:
            if (matched_ < delimiter_.size() && c == delimiter_[matched_])
                ++matched_;
            else if (matched_ == delimiter_.size() && c == '"')
                enter_code();
            else if (c == ')')
                matched_ = 0;
            else
                state_ = raw;
            break;
    }
}

namespace lines {
namespace {

// "#line N", then the quoted file name, or NUL and newline for the
// placeholder form when there is no name; built without allocation.
class Directive {
public:
    Directive(long long line, const std::string* name) : name_(name) {
        std::memcpy(text_, "#line ", 6);
        char* at = std::to_chars(text_ + 6, text_ + sizeof text_ - 2, line).ptr;
        if (!name) *at++ = '\0', *at++ = '\n';
        size_ = static_cast<size_t>(at - text_);
    }
    void write_to(Stream* stream) const {
        put(stream, std::string_view(text_, size_));
        if (name_) out(stream, " \"", *name_, "\"\n");
    }
    // The bytes for a file, with the name given.
    size_t render(char* to, std::string_view name) const {
        char* at = to;
        std::memcpy(at, text_, size_), at += size_;
        *at++ = ' ', *at++ = '"';
        std::memcpy(at, name.data(), name.size()), at += name.size();
        *at++ = '"', *at++ = '\n';
        return static_cast<size_t>(at - to);
    }

private:
    char text_[32];
    size_t size_ = 0;
    const std::string* name_;
};

// A directive may not stand here: not at the start of a line, after a
// line that the backslash continues, or inside a comment or raw string.
bool held(const Stream* stream, const LineMap& map) {
    return stream->last_byte(0) != '\n' || stream->last_byte(1) == '\\' || map.lexer.open();
}

void write_resume(Stream* stream, LineMap& map) {
    // The directive is line newlines + 1; it names the line after it.
    Directive(stream->newlines() + 2, map.own_name.empty() ? nullptr : &map.own_name).write_to(stream);
    map.mapped = false;
}

}  // namespace

std::string escaped(const std::string& name) {
    std::string text;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            text.push_back('\\'), text.push_back(c);
        } else if (u < 0x20 || u == 0x7f) {
            // Three octal digits: a digit after the escape cannot join it.
            text.push_back('\\');
            text.push_back(static_cast<char>('0' + (u >> 6)));
            text.push_back(static_cast<char>('0' + ((u >> 3) & 7)));
            text.push_back(static_cast<char>('0' + (u & 7)));
        } else {
            text.push_back(c);
        }
    }
    return text;
}

std::unique_ptr<LineMap> map_for(Translation& t, const char* name) {
    std::string_view file(name);
    const std::string* template_name = &t.streams.escaped_template;
    // The outputs are named as the template is, by their path from where
    // tplc was started: with -o, DIR/NAME.cpp as given.
    const std::string& directory = t.streams.directory;
    if (file == globals_file) return std::make_unique<LineMap>(escaped(directory + t.names.output), template_name);
    if (file == alloc_file || file == topm_file) return std::make_unique<LineMap>("", template_name);
    return std::make_unique<LineMap>(escaped(directory + t.names.header), template_name);
}

bool begin_user_text(Stream* stream, long long line) {
    LineMap& map = *stream->line_map();
    if (map.resume_waiting) {
        map.resume_waiting = false;
        stream->release_writes();
        // Nothing written since the last user text: its mapping goes on.
        if (map.next_template_line == line) return true;
    }
    long long next = stream->newlines() + 1;
    if (map.mapped && map.template_base + (next - map.stream_base) == line) return true;
    if (held(stream, map)) return false;
    Directive(line, map.template_name).write_to(stream);
    map.mapped = true;
    map.stream_base = next + 1;
    map.template_base = line;
    return true;
}

void resume_generated(Stream* stream, const char* data, size_t size) {
    LineMap& map = *stream->line_map();
    map.resume_waiting = false;
    stream->release_writes();
    // Generated text inside a comment or raw string that the template left
    // open: no directive can go there.
    if (map.lexer.open()) {
        stream->write(data, size);
        return;
    }
    size_t at = 0;
    while (held(stream, map)) {
        const void* newline = std::memchr(data + at, '\n', size - at);
        if (!newline) {
            stream->write(data + at, size - at);
            map.resume_waiting = true;
            stream->hold_writes();
            return;
        }
        size_t end = static_cast<size_t>(static_cast<const char*>(newline) - data) + 1;
        stream->write(data + at, end - at);
        at = end;
    }
    write_resume(stream, map);
    stream->write(data + at, size - at);
}

void finish(Stream* stream) {
    if (!stream) return;
    LineMap& map = *stream->line_map();
    if (!map.resume_waiting) return;
    map.resume_waiting = false;
    stream->release_writes();
    if (!held(stream, map)) write_resume(stream, map);
}

namespace {

// A placeholder is "#line " digits NUL newline, at the start of a line:
// shorter than this.
constexpr size_t longest_placeholder = 32;

// Whether the NUL byte at `nul`, on the line that starts at `start`, ends a
// placeholder: only digits stand between "#line " and it, and a newline
// follows it.
bool is_placeholder(const char* data, size_t start, size_t nul, size_t end) {
    constexpr std::string_view prefix = "#line ";
    if (nul < start + prefix.size() + 1 || nul + 1 >= end || data[nul + 1] != '\n') return false;
    if (std::string_view(data + start, prefix.size()) != prefix) return false;
    for (size_t k = start + prefix.size(); k < nul; ++k)
        if (data[k] < '0' || data[k] > '9') return false;
    return true;
}

// Rewrites the placeholders in data[0, limit), whose lines are whole, and
// hands every byte to emit.
template <class Emit>
void resolve(const char* data, size_t limit, long long offset, const std::string& own_name, Emit&& emit) {
    size_t at = 0;
    size_t from = 0;
    while (const void* found = std::memchr(data + from, '\0', limit - from)) {
        size_t nul = static_cast<size_t>(static_cast<const char*>(found) - data);
        const void* before = nul > at ? memrchr(data + at, '\n', nul - at) : nullptr;
        size_t start = before ? static_cast<size_t>(static_cast<const char*>(before) - data) + 1 : at;
        from = nul + 1;
        if (!is_placeholder(data, start, nul, limit)) continue;
        emit(data + at, start - at);
        long long local = 0;
        std::from_chars(data + start + 6, data + nul, local);
        char directive[64];
        if (own_name.size() + 40 <= sizeof directive) {
            emit(directive, Directive(local + offset, &own_name).render(directive, own_name));
        } else {
            std::string long_directive(own_name.size() + 40, '\0');
            long_directive.resize(Directive(local + offset, &own_name).render(long_directive.data(), own_name));
            emit(long_directive.data(), long_directive.size());
        }
        at = from = nul + 2;
    }
    emit(data + at, limit - at);
}

}  // namespace

void append_resolving(std::string& to, std::string_view bytes, long long offset, const std::string& own_name) {
    resolve(bytes.data(), bytes.size(), offset, own_name, [&](const char* data, size_t size) { to.append(data, size); });
}

bool append_resolving(int fd, const char* name, long long offset, const std::string& own_name) {
    int in = open(name, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // The file goes through an input buffer and an output buffer of fixed
    // sizes; a run of bytes longer than the output buffer is written from
    // the input buffer directly.
    constexpr size_t buffer_size = size_t{1} << 18;
    std::vector<char> input(buffer_size), output(buffer_size);
    size_t used = 0;
    bool ok = true;
    auto flush = [&] {
        ok = ok && platform::write_all(fd, output.data(), used);
        used = 0;
    };
    auto emit = [&](const char* data, size_t size) {
        if (size > buffer_size - used) {
            flush();
            if (size > buffer_size) {
                ok = ok && platform::write_all(fd, data, size);
                return;
            }
        }
        std::memcpy(output.data() + used, data, size);
        used += size;
    };
    size_t kept = 0;
    for (;;) {
        ssize_t n = read(in, input.data() + kept, buffer_size - kept);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        size_t filled = kept + static_cast<size_t>(n);
        const char* data = input.data();
        // A short tail after the last newline may be a placeholder that the
        // next read completes: it waits at the front of the buffer.
        size_t limit = filled;
        if (n > 0) {
            const void* last = memrchr(data, '\n', filled);
            size_t line_start = last ? static_cast<size_t>(static_cast<const char*>(last) - data) + 1 : 0;
            if (filled - line_start < longest_placeholder) limit = line_start;
        }
        resolve(data, limit, offset, own_name, emit);
        kept = filled - limit;
        std::memmove(input.data(), data + limit, kept);
        if (n == 0) break;
    }
    flush();
    close(in);
    return ok;
}

}  // namespace lines
}  // namespace base
