// -lines: #line directives that lead the compiler from the generated code
// back to the template. Every generated line that carries text from the
// template is written through user_out or user_code_out, which put
// `#line N "NAME.tpl"` before it unless the directive in force already
// gives it line N. Where
// generated text follows again, `#line M "NAME.cpp"` (or "NAME.htp") gives
// the next line its true number in its own file.
//
// Each stream keeps a LineMap of its own. NAME.htp and xxglobal.tmp know
// their true line numbers as they are written. The allocation and the
// entry-point streams learn their place in NAME.cpp only at the join: they
// carry a placeholder line ("#line " local-number NUL newline) that the
// join rewrites. The join takes a NUL byte for a placeholder only where
// the whole line has that form; any other NUL byte is copied as it is.
//
// A directive goes only at the start of a line, and is held back where it
// would change the code: after a line that ends in a backslash (the next
// line continues it), inside a block comment and inside a raw string
// literal of the copied text.
#pragma once

#include "base/output.h"
#include "base/translation.h"

#include <memory>
#include <string>
#include <string_view>

namespace base {

// How the copied C++ text stands at the end of what has been written:
// enough of the C++ lexer to know whether a block comment or a raw string
// literal is open across lines.
class CodeLexer {
public:
    void feed(std::string_view text);
    // A free text and the line end after it, as one text: the lexer ends
    // where feeding the two one by one leaves it, in fewer steps.
    void feed_line(std::string_view line);
    // Inside a block comment or a raw string literal.
    bool open() const { return state_ == block || state_ == block_star || state_ >= raw_delimiter; }

private:
    enum State : unsigned char {
        code, slash, line_comment, block, block_star, string, character, raw_delimiter, raw, raw_close
    };
    void lex(std::string_view text);
    void step(char c);
    void enter_code() { state_ = code, word_length_ = 0; }
    void note_word(const char* from, const char* to);

    State state_ = code;
    bool escape_ = false;     // a backslash in a literal or at the end of a line comment
    char word_[3] = {};       // the identifier or number before the cursor, up to 3 bytes
    unsigned word_length_ = 0;  // its length; 4 stands for longer
    std::string delimiter_;   // of the raw string being read
    size_t matched_ = 0;      // bytes of ")delimiter" matched so far
};

class LineMap {
public:
    LineMap(std::string own, const std::string* template_file)
        : own_name(std::move(own)), template_name(template_file) {}

    std::string own_name;         // for the resume directive, escaped; empty: placeholder form
    const std::string* template_name;  // for the template directive, escaped
    bool mapped = false;          // the lines being written follow a template directive
    long long stream_base = 0;    // the stream line the template directive names...
    long long template_base = 0;  // ...and the template line it gives it
    bool resume_waiting = false;  // a resume directive goes before the next generated text
    // While a resume directive waits, nothing has been written since the
    // last user text: the template line its mapping gives the next text,
    // or -1 when that is not known without counting.
    long long next_template_line = -1;
    CodeLexer lexer;
};

namespace lines {

// The line map of a newly opened stream, chosen by its file name.
std::unique_ptr<LineMap> map_for(Translation& t, const char* name);

// Around generated text that carries text from template line `line`. The
// text holds at most one line end, at its end (`ends_line`). The first
// returns whether the directive in force gives the text its line.
bool begin_user_text(Stream* stream, long long line);
inline void end_user_text(Stream* stream, long long line, bool follows, bool ends_line) {
    LineMap& map = *stream->line_map();
    if (!map.mapped) return;
    map.next_template_line = follows ? line + ends_line : -1;
    map.resume_waiting = true;
    stream->hold_writes();
}

// Called by the stream when generated text is written while a resume
// directive waits: places the directive at the first line start where it
// may stand, then writes the text.
void resume_generated(Stream* stream, const char* data, size_t size);

// Before the stream is closed: a resume directive that still waits is
// written, so that the stream joined after it counts as generated text.
void finish(Stream* stream);

// Appends the named file to fd, rewriting each placeholder directive with
// its local line number plus `offset` and the file name `own_name`
// (escaped). False if any of it failed.
bool append_resolving(int fd, const char* name, long long offset, const std::string& own_name);

// The same for bytes in memory, appended to `to`.
void append_resolving(std::string& to, std::string_view bytes, long long offset, const std::string& own_name);

// The file name for a directive's string literal: backslash and double
// quote escaped, every byte below 0x20 and 0x7f as an octal escape, so
// that no line end or control byte stands in the directive.
std::string escaped(const std::string& name);

inline std::string_view view(std::string_view text) { return text; }
// The pieces that are arrays are the fixed fragments: literals.
template <size_t size>
std::string_view view(const char (&literal)[size]) {
    return {literal, size - 1};
}

// The pieces as they reach the -lines road: the literals as they are, any
// other piece as a view, measured once.
template <size_t size>
const char (&held(const char (&literal)[size]))[size] {
    return literal;
}
inline std::string_view held(std::string_view text) { return text; }

}  // namespace lines

namespace lines {

// How the pieces pass the lexer: not at all, one by one, as one text, or
// as a free text and its line end.
enum class Lexed { no, by_piece, whole, line };

// The -lines road of user_out and user_code_out, kept out of line so that
// the translation's hot path stays as it was. Free text, such as copied
// code, can open a raw string literal or a block comment across lines, and
// so can a bounds text ("n/*2" is a bound); names and values cannot, so
// the pieces of user_out are not lexed.
template <Lexed lexed, class... Pieces>
[[gnu::noinline]] void user_out_tracked(Stream* stream, long long line, const Pieces&... pieces) {
    LineMap& map = *stream->line_map();
    bool follows;
    if (map.resume_waiting && map.next_template_line == line) {
        // Nothing written since the last user text, and this one follows it.
        map.resume_waiting = false;
        stream->release_writes();
        follows = true;
    } else {
        follows = begin_user_text(stream, line);
    }
    // Unrolled over the pieces, so that the fixed ones are copied with
    // their sizes known when compiling.
    size_t size = (view(pieces).size() + ...);
    if (char* at = stream->room(size)) {
        // The pieces stand together in the buffer: a whole line is lexed there.
        const char* written = at;
        ((std::char_traits<char>::copy(at, view(pieces).data(), view(pieces).size()), at += view(pieces).size()), ...);
        stream->commit(size);
        if (lexed == Lexed::whole) map.lexer.feed(std::string_view(written, size));
        if (lexed == Lexed::line) map.lexer.feed_line(std::string_view(written, size));
        if (lexed == Lexed::by_piece) (map.lexer.feed(view(pieces)), ...);
    } else {
        auto write = [&](std::string_view text) {
            if (lexed != Lexed::no) map.lexer.feed(text);
            stream->write(text.data(), text.size());
        };
        (write(view(pieces)), ...);
    }
    std::string_view last;
    ((last = view(pieces)), ...);
    end_user_text(stream, line, follows, !last.empty() && last.back() == '\n');
}

}  // namespace lines

// Writes the pieces, which carry names, bounds or values from template line
// `line`; with -lines a directive before them as needed.
template <class... Pieces>
inline void user_out(Stream* stream, long long line, const Pieces&... pieces) {
    if (__builtin_expect(stream->line_map() != nullptr, 0))
        lines::user_out_tracked<lines::Lexed::no>(stream, line, lines::held(pieces)...);
    else
        out(stream, pieces...);
}

// The same for pieces that carry free text from the template, such as a
// copied code line or a bounds text.
template <class... Pieces>
inline void user_code_out(Stream* stream, long long line, const Pieces&... pieces) {
    if (__builtin_expect(stream->line_map() != nullptr, 0))
        lines::user_out_tracked<lines::Lexed::by_piece>(stream, line, lines::held(pieces)...);
    else
        out(stream, pieces...);
}

// The same for a line of free text, such as a copied code line, and its
// line end.
inline void user_code_line_out(Stream* stream, long long line, std::string_view text) {
    if (__builtin_expect(stream->line_map() != nullptr, 0))
        lines::user_out_tracked<lines::Lexed::line>(stream, line, text, lines::held("\n"));
    else
        out(stream, text, "\n");
}

// The same for the pieces of one allocation line, whose one free text is a
// bounds text: it holds no quote and no backslash, and stands before the
// quotes of the fixed pieces, so that lexing the line as one text ends in
// the same state as lexing it piece by piece, in fewer steps.
template <class... Pieces>
inline void user_bounds_out(Stream* stream, long long line, const Pieces&... pieces) {
    if (__builtin_expect(stream->line_map() != nullptr, 0))
        lines::user_out_tracked<lines::Lexed::whole>(stream, line, lines::held(pieces)...);
    else
        out(stream, pieces...);
}

}  // namespace base
