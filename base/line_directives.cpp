#include "base/line_directives.h"

#include "base/platform.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace base {

void CodeLexer::feed(std::string_view text) {
    for (char c : text) step(c);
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

const std::string& template_name() {
    static const std::string name = escaped(run.names.template_);
    return name;
}

std::string number(long long value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

// A directive may not stand here: not at the start of a line, after a
// line that the backslash continues, or inside a comment or raw string.
bool held(const Stream* stream, const LineMap& map) {
    return stream->last_byte(0) != '\n' || stream->last_byte(1) == '\\' || map.lexer.open();
}

void write_resume(Stream* stream, LineMap& map) {
    // The directive is line newlines + 1; it names the line after it.
    std::string next = number(stream->newlines() + 2);
    if (map.own_name.empty()) {
        std::string placeholder = "#line " + next;
        placeholder.push_back('\0');
        placeholder.push_back('\n');
        put(stream, std::string_view(placeholder));
    } else {
        out(stream, "#line ", next, " \"", map.own_name, "\"\n");
    }
    map.mapped = false;
}

}  // namespace

std::string escaped(const std::string& name) {
    std::string text;
    for (char c : name) {
        if (c == '\\' || c == '"')
            text.push_back('\\'), text.push_back(c);
        else if (c == '\n')
            text.append("\\n");
        else
            text.push_back(c);
    }
    return text;
}

std::unique_ptr<LineMap> map_for(const char* name) {
    std::string_view file(name);
    if (file == globals_file) return std::make_unique<LineMap>(escaped(run.names.output));
    if (file == alloc_file || file == topm_file) return std::make_unique<LineMap>("");
    return std::make_unique<LineMap>(escaped(run.names.header));
}

void begin_user_text(Stream* stream, long long line) {
    LineMap& map = *stream->line_map();
    if (map.resume_waiting) {
        map.resume_waiting = false;
        stream->release_writes();
    }
    long long next = stream->newlines() + 1;
    if (map.mapped && map.template_base + (next - map.stream_base) == line) return;
    if (held(stream, map)) return;
    out(stream, "#line ", number(line), " \"", template_name(), "\"\n");
    map.mapped = true;
    map.stream_base = next + 1;
    map.template_base = line;
}

void end_user_text(Stream* stream) {
    LineMap& map = *stream->line_map();
    if (!map.mapped) return;
    map.resume_waiting = true;
    stream->hold_writes();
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

bool append_resolving(int fd, const char* name, long long offset, const std::string& own_name) {
    int in = open(name, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    std::vector<char> buffer(size_t{1} << 18);
    std::vector<char> output;
    output.reserve(buffer.size() + 64);
    bool ok = true;
    auto emit = [&](const char* data, size_t size) {
        if (output.size() + size > buffer.size()) {
            ok = ok && platform::write_all(fd, output.data(), output.size());
            output.clear();
        }
        if (size > buffer.size())
            ok = ok && platform::write_all(fd, data, size);
        else
            output.insert(output.end(), data, data + size);
    };
    // A placeholder is "#line " digits NUL newline: shorter than this.
    constexpr size_t longest_placeholder = 32;
    size_t kept = 0;
    for (;;) {
        ssize_t n = read(in, buffer.data() + kept, buffer.size() - kept);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        size_t filled = kept + static_cast<size_t>(n);
        const char* data = buffer.data();
        // A short tail after the last newline may be a placeholder that the
        // next read completes: it waits at the front of the buffer.
        size_t limit = filled;
        if (n > 0) {
            const void* last = memrchr(data, '\n', filled);
            size_t line_start = last ? static_cast<size_t>(static_cast<const char*>(last) - data) + 1 : 0;
            if (filled - line_start < longest_placeholder) limit = line_start;
        }
        size_t at = 0;
        while (const void* found = std::memchr(data + at, '\0', limit - at)) {
            size_t nul = static_cast<size_t>(static_cast<const char*>(found) - data);
            const void* before = memrchr(data + at, '\n', nul - at);
            size_t start = before ? static_cast<size_t>(static_cast<const char*>(before) - data) + 1 : at;
            emit(data + at, start - at);
            long long local = 0;
            std::from_chars(data + start + 6, data + nul, local);
            std::string directive = "#line " + number(local + offset) + " \"" + own_name + "\"\n";
            emit(directive.data(), directive.size());
            at = nul + 2;
        }
        emit(data + at, limit - at);
        kept = filled - limit;
        std::memmove(buffer.data(), data + limit, kept);
        if (n == 0) break;
    }
    ok = ok && platform::write_all(fd, output.data(), output.size());
    close(in);
    return ok;
}

}  // namespace lines
}  // namespace base
