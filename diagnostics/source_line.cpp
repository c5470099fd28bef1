#include "diagnostics/source_line.h"

#include "diagnostics/gnu_texts.h"

#include <cstdio>
#include <iterator>

namespace diagnostics {
namespace {

bool is_word(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// The first word of a line's start, if it is a section header or FUNCTION.
std::string header_of(const std::string& start) {
    size_t from = start.find_first_not_of(" \t");
    if (from == std::string::npos) return "";
    size_t to = from;
    while (to < start.size() && is_word(start[to])) ++to;
    std::string word = start.substr(from, to - from);
    if (word == "FUNCTION") return word;
    for (std::string_view header : section_headers)
        if (word == header) return word;
    return "";
}

// Where a reading of the template stands: enough to go on from there.
struct Cursor {
    long raw = 0;              // bytes of the file before it
    long long position = 0;    // bytes of the folded input before it
    long long line_start = 0;  // folded offset of its line's first byte
    std::string start;         // the first bytes of its line
    std::string recent;        // the last bytes of its line before it
    std::string section;       // the last header line above its line
};

constexpr size_t start_kept = 40;

// Reads the template folded, a byte at a time, keeping the cursor.
class Reader {
public:
    SourceLine read(const std::string& path, long long offset, bool whole_line);

private:
    bool open(const std::string& path);
    int next();

    std::string path_;
    FILE* file_ = nullptr;
    Cursor at_;          // where the reading stands; a pending byte is not counted in it
    bool kept_ = false;  // resume_ holds a cursor to go on from
    Cursor resume_;
    int pending_ = EOF;  // the byte read after a lone carriage return, not yet taken
    bool ended_ = false;
};

bool Reader::open(const std::string& path) {
    if (file_ && path == path_) return true;
    if (file_) std::fclose(file_);
    path_ = path;
    kept_ = false;
    file_ = std::fopen(path.c_str(), "rb");
    return file_ != nullptr;
}

int Reader::next() {
    if (ended_) return EOF;
    int c = pending_;
    if (c != EOF)
        pending_ = EOF;
    else
        c = std::getc(file_);
    if (c == '\r') {
        int after = std::getc(file_);
        if (after == '\n') {
            at_.raw += 2;
            return '\n';
        }
        pending_ = after;
    }
    if (c == 0x1a || c == EOF) {
        ended_ = true;
        return EOF;
    }
    ++at_.raw;
    return c;
}

SourceLine Reader::read(const std::string& path, long long offset, bool whole_line) {
    SourceLine line;
    if (!open(path)) return line;
    // Go on from the last cursor when the offset lies at or after it, else
    // from the start of the template.
    at_ = kept_ && offset >= resume_.position ? resume_ : Cursor{};
    pending_ = EOF;
    ended_ = false;
    if (std::fseek(file_, at_.raw, SEEK_SET) != 0) return line;
    int c = 0;
    while (at_.position < offset && (c = next()) != EOF) {
        ++at_.position;
        if (c == '\n') {
            std::string header = header_of(at_.start);
            if (!header.empty()) at_.section = header;
            at_.start.clear();
            at_.recent.clear();
            at_.line_start = at_.position;
            continue;
        }
        if (at_.start.size() < start_kept) at_.start.push_back(static_cast<char>(c));
        at_.recent.push_back(static_cast<char>(c));
        if (at_.recent.size() > 4 * window_before) at_.recent.erase(0, at_.recent.size() - window_before);
    }
    if (at_.position != offset) return line;
    resume_ = at_;
    kept_ = true;

    line.found = true;
    line.section = at_.section;
    line.column = offset - at_.line_start + 1;
    std::string recent = at_.recent;
    if (recent.size() > window_before) {
        recent.erase(0, recent.size() - window_before);
        line.cut_before = true;
    }
    line.shown = recent;
    line.caret = recent.size();
    size_t taken = 0;
    while ((c = next()) != EOF && c != '\n') {
        if (taken < window_after) {
            line.shown.push_back(static_cast<char>(c));
        } else {
            line.cut_after = true;
            if (!whole_line) break;
        }
        ++taken;
    }
    line.has_line_end = c == '\n';
    return line;
}

}  // namespace

SourceLine read_source_line(const std::string& path, long long offset, bool whole_line) {
    static Reader reader;
    return reader.read(path, offset, whole_line);
}

}  // namespace diagnostics
