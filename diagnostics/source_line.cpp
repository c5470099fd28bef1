#include "diagnostics/source_line.h"

#include "diagnostics/gnu_texts.h"

#include <cstdio>
#include <iterator>

namespace diagnostics {
namespace {

// Reads the folded input a byte at a time.
class FoldedInput {
public:
    explicit FoldedInput(FILE* file) : file_(file) {}
    int next() {
        if (ended_) return EOF;
        int c = std::getc(file_);
        if (c == '\r') {
            int after = std::getc(file_);
            if (after == '\n') return '\n';
            if (after != EOF) std::ungetc(after, file_);
        }
        if (c == 0x1a || c == EOF) {
            ended_ = true;
            return EOF;
        }
        return c;
    }

private:
    FILE* file_;
    bool ended_ = false;
};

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

}  // namespace

SourceLine read_source_line(const std::string& path, long long offset) {
    SourceLine line;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return line;
    FoldedInput input(file);
    // Before the offset: the start of each line (for its header) and the
    // last bytes of the current line (for the window).
    constexpr size_t start_kept = 40;
    std::string start, recent;
    long long position = 0, line_start = 0;
    int c = 0;
    while (position < offset && (c = input.next()) != EOF) {
        ++position;
        if (c == '\n') {
            std::string header = header_of(start);
            if (!header.empty()) line.section = header;
            start.clear();
            recent.clear();
            line_start = position;
            continue;
        }
        if (start.size() < start_kept) start.push_back(static_cast<char>(c));
        recent.push_back(static_cast<char>(c));
        if (recent.size() > 4 * window_before) recent.erase(0, recent.size() - window_before);
    }
    if (position == offset) {
        line.found = true;
        line.column = offset - line_start + 1;
        if (recent.size() > window_before) {
            recent.erase(0, recent.size() - window_before);
            line.cut_before = true;
        }
        line.shown = recent;
        line.caret = recent.size();
        size_t taken = 0;
        while ((c = input.next()) != EOF && c != '\n') {
            if (taken < window_after)
                line.shown.push_back(static_cast<char>(c));
            else
                line.cut_after = true;
            ++taken;
        }
        line.has_line_end = c == '\n';
    }
    std::fclose(file);
    return line;
}

}  // namespace diagnostics
