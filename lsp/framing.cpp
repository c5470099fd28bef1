#include "lsp/framing.h"

#include "base/characters.h"

#include <algorithm>
#include <cctype>

namespace lsp {
namespace {

enum class LineStatus { line, end };

// Reads one header line (up to "\n", a "\r" before it dropped). Bytes past
// max_header_line are read and dropped, and mark the line as too long.
LineStatus read_line(std::istream& in, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return LineStatus::end;
        }
        if (c == '\n') break;
        if (line.size() < max_header_line)
            line.push_back(static_cast<char>(c));
        else
            too_long = true;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineStatus::line;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A field name is a token: letters, digits and the marks that HTTP allows
// in one. A line of JSON is none, though it may hold a colon.
bool is_token(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!base::is_word(c) && std::string_view("!#$%&'*+-.^`|~").find(c) == std::string_view::npos) return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The value of a Content-Length field: decimal digits only, no overflow.
bool parse_length(std::string_view text, std::size_t& length) {
    if (text.empty() || text.size() > 19) return false;
    length = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

// Reads and drops n bytes; false if the input ended first.
bool skip_bytes(std::istream& in, std::size_t n) {
    char scratch[65536];
    while (n > 0) {
        std::size_t chunk = std::min(n, sizeof scratch);
        in.read(scratch, static_cast<std::streamsize>(chunk));
        if (static_cast<std::size_t>(in.gcount()) != chunk) return false;
        n -= chunk;
    }
    return true;
}

}  // namespace

Frame read_frame(std::istream& in, std::size_t body_limit) {
    Frame frame;
    std::string line;
    bool too_long = false;
    bool have_length = false;
    bool bad = false;
    std::size_t length = 0;
    bool any_line = false;
    for (;;) {
        if (read_line(in, line, too_long) == LineStatus::end) return frame;
        if (line.empty() && !too_long) {
            // Blank lines before a header block are noise between frames.
            if (!any_line) continue;
            break;
        }
        any_line = true;
        std::size_t colon = line.find(':');
        if (too_long || colon == std::string::npos) {
            bad = true;
            frame.problem = "a header line is not 'Name: value'";
            continue;
        }
        std::string_view name = trimmed(std::string_view(line).substr(0, colon));
        std::string_view value = trimmed(std::string_view(line).substr(colon + 1));
        if (!is_token(name)) {
            // The rest of the block up to its blank line goes with it.
            bad = true;
            frame.problem = "a header field's name is not a token";
            continue;
        }
        if (equal_ignoring_case(name, "Content-Length")) {
            std::size_t parsed = 0;
            if (!parse_length(value, parsed) || (have_length && parsed != length)) {
                bad = true;
                frame.problem = "the Content-Length is not a number of bytes";
                continue;
            }
            have_length = true;
            length = parsed;
        }
    }
    if (!bad && !have_length) {
        bad = true;
        frame.problem = "the header block has no Content-Length";
    }
    if (bad) {
        frame.status = FrameStatus::bad_header;
        return frame;
    }
    if (length > body_limit) {
        if (!skip_bytes(in, length)) return frame;
        frame.status = FrameStatus::too_large;
        frame.problem = "the message of " + std::to_string(length) + " bytes is larger than the limit of " +
                        std::to_string(body_limit) + " bytes";
        return frame;
    }
    // The body's room is taken at once, and its pages are touched only as
    // its bytes arrive, so that a length the input never delivers costs no
    // memory, and a long body is never copied to a larger room.
    frame.body.reserve(length);
    char chunk[65536];
    while (frame.body.size() < length) {
        std::size_t want = std::min(sizeof chunk, length - frame.body.size());
        in.read(chunk, static_cast<std::streamsize>(want));
        std::size_t got = static_cast<std::size_t>(in.gcount());
        frame.body.append(chunk, got);
        if (got != want) {
            frame.body.clear();
            return frame;
        }
    }
    frame.status = FrameStatus::message;
    return frame;
}

void write_frame(std::ostream& out, const std::string& body) { write_frame(out, {body}, {}, {}); }

void write_frame(std::ostream& out, std::initializer_list<std::string_view> head,
                 const std::vector<std::string>& pieces, std::string_view tail) {
    std::size_t length = tail.size();
    for (std::string_view h : head) length += h.size();
    for (const std::string& piece : pieces) length += piece.size();
    out << "Content-Length: " << length << "\r\n\r\n";
    for (std::string_view h : head) out << h;
    for (const std::string& piece : pieces) out << piece;
    out << tail;
    out.flush();
}

}  // namespace lsp
