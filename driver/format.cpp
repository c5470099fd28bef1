// -format and the editor server's formatting: the declaration lines of
// DATA_SECTION and PARAMETER_SECTION aligned in columns (keyword, name with
// its bounds, comment). Only the runs of blanks between those three change:
// never the indentation, the bounds, a code line, a line that holds anything
// else, or a line with an error; no line is added or removed. Which lines
// are declarations is what the translation of the template says (its
// declarations and errors), not a guess from the text.
//
// One walk over the template's lines does the alignment for both: it goes
// over the lines twice, first for the widths of each run of declaration
// lines, then to write each line as it comes. A template in memory is
// walked in place; a template file is read again for each walk, so that
// -format holds neither the template nor what it writes.
#include "api/translation.h"

#include "base/report.h"
#include "driver/run.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace driver {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

size_t blanks_from(std::string_view text, size_t at) {
    while (at < text.size() && is_blank(text[at])) ++at;
    return at;
}

bool in_declaration_section(std::string_view section) {
    return section == "DATA_SECTION" || section == "PARAMETER_SECTION";
}

// A declaration to align, as the walk asks for it at its line.
struct Wanted {
    std::string_view keyword;
    long long column = 0;  // of the name, 1-based
    size_t name_size = 0;
    // The name, where it is held; else the name is the text at the column,
    // as the translation read it there.
    std::optional<std::string_view> name;
};

// The declarations of the template by line, with the lines that hold an
// error, walked from the first line to the last. Each line that holds a
// declared name has one record of 24 bytes (a line with several names is
// marked, and stays as it is); the keywords are held once each.
class Declarations {
public:
    // With `by_offset`, the places given are the names' offsets in the
    // folded input (a template read from its file), turned into columns
    // when the walk reaches their lines; else they are the columns. With
    // `names_held`, the names given are kept and checked against the text.
    Declarations(bool by_offset, bool names_held) : by_offset_(by_offset), names_held_(names_held) {}

    // A declaration, in the order that the translation found them; one
    // that is not `alignable` stays as it is whatever its line holds.
    void add(long long line, long long place, std::string_view keyword, std::string_view name, bool alignable) {
        if (!list_.empty() && list_.back().line == line) {
            list_.back().left_alone = 1;
            return;
        }
        Candidate c{line, place, static_cast<uint32_t>(name.size()), 0, !alignable || name.size() > UINT32_MAX};
        auto known = keyword_index_.find(keyword);
        if (known != keyword_index_.end()) {
            c.keyword = known->second;
        } else if (keywords_.size() <= UINT16_MAX) {
            c.keyword = static_cast<uint16_t>(keywords_.size());
            keyword_index_.emplace(keyword, c.keyword);
            keywords_.push_back(keyword);
        } else {
            c.left_alone = 1;
        }
        list_.push_back(c);
        if (names_held_) names_.push_back(name);
    }

    void add_errors(const std::vector<tplc::Message>& messages) {
        for (const tplc::Message& m : messages)
            if (m.severity == tplc::Severity::error) errors_.push_back(m.line);
    }

    // After the last add: in line order, one a line. The scan finds the
    // declarations in line order, so this sorts nothing as a rule.
    void settle() {
        auto in_order = [](const Candidate& a, const Candidate& b) { return a.line < b.line; };
        if (!std::is_sorted(list_.begin(), list_.end(), in_order)) {
            auto by_line = [this](size_t a, size_t b) { return list_[a].line < list_[b].line; };
            std::vector<size_t> order(list_.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(), by_line);
            std::deque<Candidate> list;
            std::vector<std::string_view> names;
            for (size_t i : order) {
                if (!list.empty() && list.back().line == list_[i].line) {
                    list.back().left_alone = 1;
                    continue;
                }
                list.push_back(list_[i]);
                if (names_held_) names.push_back(names_[i]);
            }
            list_.swap(list);
            names_.swap(names);
        }
        std::sort(errors_.begin(), errors_.end());
        errors_.erase(std::unique(errors_.begin(), errors_.end()), errors_.end());
    }

    void rewind() { next_ = next_error_ = 0; }

    // The declaration to align on the line (lines asked in increasing
    // order), whose first byte has the folded offset given: the line's only
    // one, where no error stands; else none.
    std::optional<Wanted> on(long long line, long long line_start) {
        while (next_ < list_.size() && list_[next_].line < line) ++next_;
        if (next_ == list_.size() || list_[next_].line != line || list_[next_].left_alone) return std::nullopt;
        while (next_error_ < errors_.size() && errors_[next_error_] < line) ++next_error_;
        if (next_error_ < errors_.size() && errors_[next_error_] == line) return std::nullopt;
        const Candidate& c = list_[next_];
        Wanted wanted{keywords_[c.keyword], by_offset_ ? c.place - line_start + 1 : c.place, c.name_size, std::nullopt};
        if (names_held_) wanted.name = names_[next_];
        return wanted;
    }

private:
    struct Candidate {
        long long line;   // of the name
        long long place;  // the name's column, or its offset in the folded input
        uint32_t name_size;
        uint16_t keyword;    // in keywords_
        uint8_t left_alone;  // several names on the line, or a declaration outside the declaration sections
    };

    static_assert(sizeof(Candidate) <= 24, "one record of 24 bytes for each line that names a declaration");

    bool by_offset_, names_held_;
    std::deque<Candidate> list_;
    std::vector<std::string_view> names_;  // with names_held_, one for each record
    std::vector<std::string_view> keywords_;
    std::unordered_map<std::string_view, uint16_t> keyword_index_;
    std::vector<long long> errors_;
    size_t next_ = 0, next_error_ = 0;
};

// One declaration line taken apart; `fits` is false for every other line.
struct DeclarationLine {
    bool fits = false;
    std::string_view indent, keyword;
    std::string_view declared;  // the name with its bounds list, as written
    std::string_view comment;   // from "//" to the line end, or empty
    std::string_view trailing;  // the blanks after the declaration when no comment follows
};

// The line holds the one declaration and nothing else: its keyword after
// the indentation, blanks, the name at its column and its bounds list
// without blanks, then blanks and a "//" comment, or blanks alone.
DeclarationLine read_declaration(std::string_view line, const Wanted& d) {
    DeclarationLine read;
    size_t at = blanks_from(line, 0);
    if (line.substr(at, d.keyword.size()) != d.keyword) return read;
    read.indent = line.substr(0, at);
    read.keyword = line.substr(at, d.keyword.size());
    at += d.keyword.size();
    size_t name_at = blanks_from(line, at);
    if (name_at == at || static_cast<long long>(name_at) != d.column - 1 || d.name_size > line.size() - name_at ||
        (d.name && line.substr(name_at, d.name_size) != *d.name))
        return read;
    size_t end = name_at + d.name_size;
    if (end < line.size() && line[end] == '(') {
        size_t depth = 0;
        for (; end < line.size(); ++end) {
            if (is_blank(line[end])) return read;
            if (line[end] == '(') ++depth;
            if (line[end] == ')' && --depth == 0) break;
        }
        if (end == line.size()) return read;
        ++end;
    }
    read.declared = line.substr(name_at, end - name_at);
    size_t rest = blanks_from(line, end);
    if (rest == line.size()) {
        read.trailing = line.substr(end);
    } else if (line.substr(rest, 2) == "//" && rest > end) {
        read.comment = line.substr(rest);
    } else {
        return read;
    }
    read.fits = true;
    return read;
}

// Where the formatted template goes: to a stream as it comes, through a
// buffer of its own, or into a string. A failed write is remembered with
// its error; nothing is written after it.
class Output {
public:
    Output(FILE* file, std::string& text) : file_(file), text_(file ? buffer_ : text) {
        if (file_) buffer_.reserve(block);
    }

    void put(std::string_view piece) {
        text_.append(piece);
        if (file_ && buffer_.size() >= block) hand_over();
    }

    void blanks(size_t n) {
        text_.append(n, ' ');
        if (file_ && buffer_.size() >= block) hand_over();
    }

    // Everything handed to the stream, written; false after a failed write.
    bool finish() {
        if (file_) hand_over();
        if (file_ && !failed_ && std::fflush(file_) != 0) fail();
        return !failed_;
    }

    bool failed() const { return failed_; }
    int error() const { return error_; }

private:
    static constexpr size_t block = 65536;

    void hand_over() {
        if (!failed_ && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) fail();
        buffer_.clear();
    }

    void fail() {
        failed_ = true;
        error_ = errno != 0 ? errno : EIO;
    }

    FILE* file_;
    std::string buffer_;
    std::string& text_;  // the string that pieces go into: the buffer, for a stream
    bool failed_ = false;
    int error_ = 0;
};

// The template in memory, a line at a time, each with its newline.
class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}
    bool next(std::string_view& raw) {
        if (at_ >= text_.size()) return false;
        size_t newline = text_.find('\n', at_);
        size_t end = newline == std::string_view::npos ? text_.size() : newline + 1;
        raw = text_.substr(at_, end - at_);
        at_ = end;
        return true;
    }
    void rewind() { at_ = 0; }
    void copy(Output& out) const { out.put(text_); }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// Each block of the file from where it stands to its end, to `take`, until
// `take` asks to stop.
template <class Take>
void each_block(FILE* file, Take&& take) {
    char block[65536];
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        if (!take(std::string_view(block, got))) return;
}

// The template's file read from its start again at each walk, a line at a
// time; the buffer grows to the longest line. A read error ends the
// template there, as the reading of the template into memory did.
class FileLines {
public:
    explicit FileLines(FILE* file) : file_(file) {}
    ~FileLines() { std::free(buffer_); }
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;

    bool next(std::string_view& raw) {
        errno = 0;
        ssize_t got = getdelim(&buffer_, &capacity_, '\n', file_);
        if (got < 0) {
            if (errno == ENOMEM) throw std::bad_alloc();
            return false;
        }
        raw = std::string_view(buffer_, static_cast<size_t>(got));
        return true;
    }
    void rewind() { std::rewind(file_); }
    void copy(Output& out) {
        rewind();
        each_block(file_, [&out](std::string_view block) {
            out.put(block);
            return !out.failed();
        });
    }

private:
    FILE* file_;
    char* buffer_ = nullptr;
    size_t capacity_ = 0;
};

// A carriage return alone or a NUL byte ends lines, or the scan, where the
// walk would not: a template that holds one is left as it is.
bool ends_lines_otherwise(std::string_view raw) {
    const char* end = raw.data() + raw.size();
    if (std::memchr(raw.data(), '\0', raw.size())) return true;
    for (const char* at = raw.data(); (at = static_cast<const char*>(std::memchr(at, '\r', static_cast<size_t>(end - at))));
         ++at)
        if (at + 1 == end || at[1] != '\n') return true;
    return false;
}

struct Line {
    std::string_view text;  // without its line end
    std::string_view end;   // "\n", "\r\n", or empty at the end of the template
};

Line split(std::string_view raw) {
    size_t content = raw.size();
    if (content > 0 && raw[content - 1] == '\n') --content;
    if (content > 0 && raw[content - 1] == '\r') --content;
    return {raw.substr(0, content), raw.substr(content)};
}

// The lines from the first, each taken apart where it holds a declaration
// to align, and whether it starts a run: the declaration lines one under
// the other with the same indentation. With `check`, false at once at a
// line that the walk cannot read as the scan did; false too when `take`
// asks to stop.
template <class Lines, class Take>
bool walk(Lines& lines, Declarations& declarations, bool check, Take&& take) {
    lines.rewind();
    declarations.rewind();
    long long number = 0, folded = 0;
    std::string run_indent;
    bool in_run = false;
    for (std::string_view raw; lines.next(raw);) {
        if (check && ends_lines_otherwise(raw)) return false;
        Line line = split(raw);
        ++number;
        DeclarationLine d;
        if (std::optional<Wanted> wanted = declarations.on(number, folded)) d = read_declaration(line.text, *wanted);
        // The folded input holds each line with a newline alone.
        folded += static_cast<long long>(line.text.size()) + (line.end.empty() ? 0 : 1);
        bool starts = d.fits && !(in_run && d.indent == run_indent);
        if (starts) run_indent.assign(d.indent);
        in_run = d.fits;
        if (!take(line, d, starts)) return false;
    }
    return true;
}

struct RunWidths {
    size_t keyword = 0, declared = 0;
};

// The template with its declaration lines aligned: each run gets one
// column for the names and one for the comments. What is held is one pair
// of widths for each run.
template <class Lines>
void align(Lines& lines, Declarations& declarations, Output& out) {
    std::vector<RunWidths> runs;
    bool readable = walk(lines, declarations, true, [&](const Line&, const DeclarationLine& d, bool starts) {
        if (!d.fits) return true;
        if (starts) runs.emplace_back();
        runs.back().keyword = std::max(runs.back().keyword, d.keyword.size());
        runs.back().declared = std::max(runs.back().declared, d.declared.size());
        return true;
    });
    if (!readable) {
        lines.copy(out);
        return;
    }
    size_t next_run = 0;
    RunWidths widths;
    walk(lines, declarations, false, [&](const Line& line, const DeclarationLine& d, bool starts) {
        if (!d.fits) {
            out.put(line.text);
            out.put(line.end);
            return !out.failed();
        }
        // A file that changed between the walks gets no more than its own
        // widths.
        if (starts) widths = next_run < runs.size() ? runs[next_run++] : RunWidths{};
        out.put(d.indent);
        out.put(d.keyword);
        out.blanks(std::max(widths.keyword, d.keyword.size()) - d.keyword.size() + 1);
        out.put(d.declared);
        if (!d.comment.empty()) {
            out.blanks(std::max(widths.declared, d.declared.size()) - d.declared.size() + 1);
            out.put(d.comment);
        } else {
            out.put(d.trailing);
        }
        out.put(line.end);
        return !out.failed();
    });
}

// The text aligned by the translation of the same text with its outline.
void align_text(const std::string& text, const tplc::Result& analysis, Output& out) {
    TextLines lines(text);
    if (analysis.status == 2) {
        lines.copy(out);
        return;
    }
    Declarations declarations(false, true);
    for (const tplc::Declaration& d : analysis.outline.declarations)
        declarations.add(d.line, d.column, d.keyword, d.name, in_declaration_section(d.section));
    declarations.add_errors(analysis.messages);
    declarations.settle();
    align(lines, declarations, out);
}

// -format from the template's file: the translation reads it as it reads
// every template, streamed, and tells of each declaration as it finds it;
// then the file is read again line by line, twice, and each line written
// as it comes. Held at most: one record of 24 bytes for each line that
// names a declaration (each keyword once), the records of the errors
// (-all_errors stops at 50), one pair of widths for each run of
// declaration lines, the longest line of the template, and the
// translation's own bounded memory; never the template, the output or the
// outline's records.
void format_file(const tplc::Request& request, FILE* file, Output& out) {
    // The declarations are told, not kept in an outline.
    tplc::Request analysis = tplc::analysis_request(request);
    analysis.outline = false;
    Declarations declarations(true, false);
    tplc::Result result;
    {
        Run run(analysis);
        run.t.reporting.keep_errors_only = true;
        run.t.outline.tell = [&declarations](const base::OutlineDeclaration& d) {
            // Every declaration told is one of DATA_SECTION or PARAMETER_SECTION.
            declarations.add(d.line, d.offset, d.keyword, d.name(), true);
        };
        result = translate(run);
    }
    FileLines lines(file);
    if (result.status == 2) {
        lines.copy(out);
        return;
    }
    declarations.add_errors(result.messages);
    result = tplc::Result{};
    declarations.settle();
    align(lines, declarations, out);
}

// A template that is no regular file (a pipe) can be read once only: it is
// read into memory, as far as it can be read.
std::string read_whole(FILE* file) {
    std::string text;
    each_block(file, [&text](std::string_view block) {
        text.append(block);
        return true;
    });
    return text;
}

// A write of the formatted template failed: the message, as a translation
// of the request reports it (to its message stream, and as a record).
void report_write_failure(const tplc::Request& request, int error, tplc::Formatted& formatted) {
    Run run(request);
    try {
        base::fail(run.t, msg::formatted_output, std::strerror(error));
    } catch (const base::Stop& stop) {
        formatted.status = stop.status;
    }
    for (tplc::Message& m : take_messages(run.t)) formatted.messages.push_back(std::move(m));
}

}  // namespace
}  // namespace driver

namespace tplc {

Request analysis_request(Request request) {
    request.options.check = true;
    request.options.all_errors = true;
    request.outputs = Outputs::none;
    request.outline = true;
    request.keep_messages = true;
    request.message_stream = nullptr;
    request.trace_stream = nullptr;
    return request;
}

std::string aligned_declarations(const std::string& text, const tplc::Result& analysis) {
    std::string aligned;
    aligned.reserve(text.size());
    driver::Output out(nullptr, aligned);
    driver::align_text(text, analysis, out);
    return aligned;
}

Formatted format(const Request& request, FILE* to) {
    Formatted formatted;
    driver::Output out(to, formatted.text);
    Request analysis = analysis_request(request);
    if (request.text) {
        driver::align_text(*request.text, translate(analysis), out);
    } else {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen((request.base + ".tpl").c_str(), "rb"), std::fclose);
        if (!file) {
            // The template cannot be read: its message, as a translation gives it.
            Request plain = request;
            plain.options.check = true;
            plain.outputs = Outputs::none;
            plain.trace_stream = nullptr;
            Result result = translate(plain);
            formatted.status = result.status != 0 ? result.status : 1;
            formatted.messages = std::move(result.messages);
            return formatted;
        }
        struct stat status;
        if (fstat(fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode)) {
            driver::format_file(request, file.get(), out);
        } else {
            analysis.text = driver::read_whole(file.get());
            driver::align_text(*analysis.text, translate(analysis), out);
        }
    }
    if (!out.finish()) driver::report_write_failure(request, out.error(), formatted);
    return formatted;
}

}  // namespace tplc
