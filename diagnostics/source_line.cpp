#include "diagnostics/source_line.h"

#include "diagnostics/code_lines.h"
#include "sections/section_table.h"
#include "text/text_helpers.h"
#include "text/text_input.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace diagnostics {
namespace {

// Whether an indented line is a code line below the header: there the
// scanner copies it, and a header word on it opens nothing.
bool copied_there(const std::string& section, char first) {
    Indent indent = indent_of(place_below(section));
    return indent == Indent::blank_or_tab || (indent == Indent::blank && first == ' ');
}

// The first word of a line's start, if it is a section header or FUNCTION
// that opens something in the section where the line stands.
std::string header_of(const std::string& start, const std::string& section) {
    size_t from = start.find_first_not_of(" \t");
    if (from == std::string::npos) return "";
    if (from > 0 && copied_there(section, start[0])) return "";
    std::string word = start.substr(from, base::word_end(start, from) - from);
    if (word == "FUNCTION" || sections::section_of(word)) return word;
    return "";
}

constexpr size_t block_size = 4096;

// Where a reading of the template stands: enough to go on from there.
struct Cursor {
    long long block_raw = 0;   // raw offset of the block it stands in
    size_t in_block = 0;       // folded bytes of that block before it
    long long position = 0;    // bytes of the folded input before it
    long long line_start = 0;  // folded offset of its line's first byte
    std::string start;         // the first bytes of its line
    std::string recent;        // the last bytes of its line before it
    std::string section;       // the last header line above its line
};

constexpr size_t start_kept = 40;

// Reads the template folded, a block at a time, keeping the cursor.
class Reader {
public:
    SourceLine read(const base::Input& input, long long offset, bool whole_line);

private:
    bool fill();
    int next();
    size_t raw_read(long long at, char* buf, size_t n) const;

    const base::Input* input_ = nullptr;
    char block_[block_size + 1];
    size_t size_ = 0, pos_ = 0;
    long long block_raw_ = 0;  // raw offset of the block held
    long long next_raw_ = 0;   // raw offset of the block after it
    bool last_block_ = false;  // no block comes after this one
    Cursor at_;
    bool kept_ = false;  // resume_ holds a cursor to go on from
    Cursor resume_;
};

size_t Reader::raw_read(long long at, char* buf, size_t n) const {
    const base::Input& in = *input_;
    if (in.from_memory) {
        if (at >= static_cast<long long>(in.bytes.size())) return 0;
        size_t got = std::min(n, in.bytes.size() - static_cast<size_t>(at));
        std::memcpy(buf, in.bytes.data() + at, got);
        return got;
    }
    size_t got = 0;
    while (got < n) {
        ssize_t r = pread(in.descriptor, buf + got, n - got, static_cast<off_t>(at) + static_cast<off_t>(got));
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    return got;
}

bool Reader::fill() {
    if (last_block_) return false;
    block_raw_ = next_raw_;
    size_t got = raw_read(block_raw_, block_, block_size + 1);
    int after = EOF;
    if (got == block_size + 1) after = static_cast<unsigned char>(block_[block_size]), got = block_size;
    text_input::Folded folded = text_input::fold(block_, got, after);
    next_raw_ = block_raw_ + static_cast<long long>(got) + (folded.took_next ? 1 : 0);
    last_block_ = folded.ended || got < block_size;
    size_ = folded.size;
    pos_ = 0;
    return size_ > 0 || !last_block_;
}

int Reader::next() {
    while (pos_ == size_)
        if (!fill()) return EOF;
    return static_cast<unsigned char>(block_[pos_++]);
}

SourceLine Reader::read(const base::Input& input, long long offset, bool whole_line) {
    SourceLine line;
    if (!input.from_memory && input.descriptor < 0) return line;
    if (input_ != &input) input_ = &input, kept_ = false;
    // Go on from the last cursor when the offset lies at or after it, else
    // from the start of the template.
    at_ = kept_ && offset >= resume_.position ? resume_ : Cursor{};
    next_raw_ = at_.block_raw;
    last_block_ = false;
    size_ = pos_ = 0;
    if (at_.in_block > 0) {
        fill();
        pos_ = std::min(at_.in_block, size_);
    }
    int c = 0;
    while (at_.position < offset) {
        if ((c = next()) == EOF) break;
        ++at_.position;
        if (c == '\n') {
            std::string header = header_of(at_.start, at_.section);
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
    // The next byte to read stands in the block held, or starts the next one.
    if (pos_ < size_)
        at_.block_raw = block_raw_, at_.in_block = pos_;
    else
        at_.block_raw = next_raw_, at_.in_block = 0;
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

SourceLine read_source_line(const base::Translation& t, long long offset, bool whole_line) {
    std::shared_ptr<void>& kept = t.reporting.reader;
    if (!kept) kept = std::make_shared<Reader>();
    return static_cast<Reader*>(kept.get())->read(t.input, offset, whole_line);
}

}  // namespace diagnostics
