// -format and the editor server's formatting: the declaration lines of
// DATA_SECTION and PARAMETER_SECTION aligned in columns (keyword, name with
// its bounds, comment). Only the runs of blanks between those three change:
// never the indentation, the bounds, a code line, a line that holds anything
// else, or a line with an error; no line is added or removed. Which lines
// are declarations is what the translation of the template says (its
// outline and messages), not a guess from the text.
#include "api/translation.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace driver {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

size_t blanks_from(std::string_view text, size_t at) {
    while (at < text.size() && is_blank(text[at])) ++at;
    return at;
}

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
DeclarationLine read_declaration(std::string_view line, const tplc::Declaration& d) {
    DeclarationLine read;
    size_t at = blanks_from(line, 0);
    if (line.substr(at, d.keyword.size()) != d.keyword) return read;
    read.indent = line.substr(0, at);
    read.keyword = line.substr(at, d.keyword.size());
    at += d.keyword.size();
    size_t name_at = blanks_from(line, at);
    if (name_at == at || name_at != static_cast<size_t>(d.column - 1) || line.substr(name_at, d.name.size()) != d.name)
        return read;
    size_t end = name_at + d.name.size();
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

}  // namespace
}  // namespace driver

namespace tplc {

// The text with its declaration lines aligned, by the translation of the
// same text (with its outline): each run of declaration lines one under
// the other, with the same indentation, gets one column for the names and
// one for the comments.
std::string aligned_declarations(const std::string& text, const tplc::Result& analysis) {
    // A carriage return alone or a NUL byte ends lines, or the scan, where
    // this reading would not: such a template is left as it is.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\0' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) return text;
    if (analysis.status == 2) return text;
    std::set<long long> error_lines;
    for (const tplc::Message& m : analysis.messages)
        if (m.severity == tplc::Severity::error) error_lines.insert(m.line);
    // The declarations by line: a line with more than one is left alone.
    std::vector<const tplc::Declaration*> declarations(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 2);
    std::vector<bool> several(declarations.size());
    for (const tplc::Declaration& d : analysis.outline.declarations) {
        if (d.line < 1 || static_cast<size_t>(d.line) >= declarations.size()) continue;
        size_t l = static_cast<size_t>(d.line);
        several[l] = declarations[l] != nullptr;
        declarations[l] = &d;
    }

    struct Line {
        std::string_view text, end;
        driver::DeclarationLine declaration;
    };
    std::vector<Line> lines;
    for (size_t from = 0; from < text.size();) {
        size_t newline = text.find('\n', from);
        size_t end = newline == std::string::npos ? text.size() : newline;
        size_t content = end > from && text[end - 1] == '\r' ? end - 1 : end;
        Line line{std::string_view(text).substr(from, content - from),
                  std::string_view(text).substr(content, (newline == std::string::npos ? end : end + 1) - content),
                  {}};
        size_t number = lines.size() + 1;
        const tplc::Declaration* d = declarations[number];
        bool in_section = d && (d->section == "DATA_SECTION" || d->section == "PARAMETER_SECTION");
        if (in_section && !several[number] && !error_lines.count(static_cast<long long>(number)))
            line.declaration = driver::read_declaration(line.text, *d);
        lines.push_back(line);
        from = newline == std::string::npos ? text.size() : newline + 1;
    }

    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < lines.size();) {
        if (!lines[i].declaration.fits) {
            out.append(lines[i].text).append(lines[i].end);
            ++i;
            continue;
        }
        size_t last = i;
        size_t keyword_width = 0, declared_width = 0;
        while (last < lines.size() && lines[last].declaration.fits &&
               lines[last].declaration.indent == lines[i].declaration.indent) {
            keyword_width = std::max(keyword_width, lines[last].declaration.keyword.size());
            declared_width = std::max(declared_width, lines[last].declaration.declared.size());
            ++last;
        }
        for (; i < last; ++i) {
            const driver::DeclarationLine& d = lines[i].declaration;
            out.append(d.indent).append(d.keyword).append(keyword_width - d.keyword.size() + 1, ' ').append(d.declared);
            if (!d.comment.empty())
                out.append(declared_width - d.declared.size() + 1, ' ').append(d.comment);
            else
                out.append(d.trailing);
            out.append(lines[i].end);
        }
    }
    return out;
}

Formatted format(const Request& request) {
    Request analysis = request;
    // What the declarations are, from a translation that writes nothing.
    analysis.options.check = true;
    analysis.outputs = Outputs::none;
    analysis.trace_stream = nullptr;
    Formatted formatted;
    if (!analysis.text) {
        std::ifstream in(request.base + ".tpl", std::ios::binary);
        std::ostringstream read;
        if (in) read << in.rdbuf();
        if (!in || in.bad()) {
            // The template cannot be read: its message, as a translation gives it.
            Result result = translate(analysis);
            formatted.status = result.status != 0 ? result.status : 1;
            formatted.messages = std::move(result.messages);
            return formatted;
        }
        analysis.text = read.str();
    }
    analysis.options.all_errors = true;
    analysis.outline = true;
    analysis.keep_messages = true;
    analysis.message_stream = nullptr;
    formatted.text = aligned_declarations(*analysis.text, translate(analysis));
    return formatted;
}

}  // namespace tplc
