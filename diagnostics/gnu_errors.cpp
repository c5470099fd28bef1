#include "diagnostics/gnu_errors.h"

#include "base/report.h"
#include "diagnostics/explain.h"
#include "diagnostics/source_line.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace diagnostics {
namespace {

// One character of the bytes from `at`: its bytes as shown, and how many
// bytes of the input it takes.
size_t shown_character(std::string_view bytes, size_t at, std::string& out) {
    unsigned char u = static_cast<unsigned char>(bytes[at]);
    if (u == '\t' || (u >= 0x20 && u < 0x7f)) {
        out.push_back(bytes[at]);
        return 1;
    }
    if (u >= 0x80) {
        if (size_t length = utf8_length(bytes.substr(at))) {
            out.append(bytes.substr(at, length));
            return length;
        }
    }
    out.push_back('?');
    return 1;
}

// The text with {0}, {1}, {tpl} (the template's name) and {name} (the
// name that the declaration token declares: its text before the "(")
// filled in.
std::string fill(const base::Translation& t, std::string_view text, const std::vector<std::string>& arguments,
                 std::string_view token) {
    return base::fill(text, arguments, {{"tpl", t.names.template_}, {"name", token.substr(0, token.find('('))}});
}

bool is_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ends_with(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && std::string_view(text).substr(text.size() - end.size()) == end;
}

// The texts that depend on more than the message's arguments: those of
// the rows that stand in place of the message's own, or empty.
std::string special_text(const base::Translation& t, msg::Message message, const std::vector<std::string>& arguments) {
    const std::string& base_name = t.names.base;
    if (message == msg::open_input && ends_with(base_name, ".tpl") && is_file(base_name)) {
        return base::fill(msg::row_of(msg::open_input_with_extension).gnu,
                          {t.names.template_, base_name.substr(0, base_name.size() - 4), base_name});
    }
    if (message == msg::engine_failure && !arguments.empty() && arguments[0] == "input in flex scanner failed")
        return std::string(msg::row_of(msg::unreadable_template).gnu);
    return "";
}

// The template line and the caret line under the column, GCC style:
//    12 |   init_bounded_numbr b(0,1)
//       |   ^~~~~~~~~~~~~~~~~~
// The caret and tildes count characters, so that they stand under the
// text in a terminal whatever its bytes.
void append_source(std::string& out, long long line_number, const SourceLine& line, size_t span) {
    std::string number = std::to_string(line_number);
    size_t width = std::max<size_t>(5, number.size() + 1);
    std::string shown, under;
    if (line.cut_before) shown += "...", under += "   ";
    std::string_view bytes = line.shown;
    size_t marked = 0;
    size_t span_end = line.caret + std::max<size_t>(1, span);
    for (size_t i = 0; i < bytes.size();) {
        size_t taken = shown_character(bytes, i, shown);
        if (i < line.caret) under.push_back(bytes[i] == '\t' ? '\t' : ' ');
        else if (i < span_end) ++marked;
        i += taken;
    }
    if (line.cut_after) shown += "...";
    marked = std::max<size_t>(1, marked);
    under += "^" + std::string(marked - 1, '~');
    out += std::string(width - number.size(), ' ') + number + " | " + shown + "\n";
    out += std::string(width, ' ') + " | " + under + "\n";
}

// The fix's edits placed on the line that was read at the offset: their
// line and column; without the line, none is offered.
void place_fixes(std::vector<base::Fix>& fixes, const SourceLine& line, long long line_number, long long read_at) {
    for (base::Fix& fix : fixes) {
        fix.line = line_number;
        fix.column = line.column + (fix.offset - read_at);
    }
    if (!line.found || std::any_of(fixes.begin(), fixes.end(), [](const base::Fix& f) { return f.column < 1; }))
        fixes.clear();
}

// A text as a fix-it line quotes it: a backslash before '\\' and '"', tab
// and newline as \t and \n, and every other byte that is not printable
// ASCII in octal, \ooo, so that the line stays one line of ASCII.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') out += {'\\', c};
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (u >= 0x20 && u < 0x7f) out.push_back(c);
        else {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(u));
            out += octal;
        }
    }
    return out;
}

// -fixits: each edit of the fix as one line that scripts and editors read,
//   fix-it:"m.tpl":{3:3-3:13}:"init_vector"
// the range from the first byte replaced to the column after the last.
void append_fixits(std::string& out, const std::string& template_name, const std::vector<base::Fix>& fixes) {
    for (const base::Fix& fix : fixes) {
        std::string line = std::to_string(fix.line);
        out += "fix-it:\"" + escaped(template_name) + "\":{" + line + ":" + std::to_string(fix.column) + "-" + line + ":" +
               std::to_string(fix.column + static_cast<long long>(fix.length)) + "}:\"" + escaped(fix.text) + "\"\n";
    }
}

// Every line of the rendered message shown safely.
std::string safe_lines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        out += shown_safely(std::string_view(text).substr(from, end - from));
        if (end < text.size()) out.push_back('\n');
        from = end + 1;
    }
    return out;
}

void render(const base::Translation& t, base::Record& record, const std::vector<std::string>& arguments) {
    const msg::MessageRow& row = msg::row_of(record.id);
    bool warning = row.severity == msg::Severity::warning;
    base::TokenPlace place = base::token_place(t);
    std::string text = special_text(t, record.id, arguments);
    if (text.empty()) text = fill(t, row.gnu, arguments, place.text);
    std::string kind = warning ? "warning: " : row.severity == msg::Severity::note ? "note: " : "error: ";
    if (record.id == msg::unknown_option)
        record.notes.push_back(fill(t, msg::row_of(msg::options_note).gnu, {arguments.size() > 2 ? arguments[2] : ""}, {}));

    std::string out;
    bool own = record.offset >= 0;
    bool at_token = row.where == msg::Where::token && (place.current || own);
    if (record.id == msg::errors_generated) {
        out = text + "\n";
    } else if (row.where == msg::Where::file) {
        out = "tplc: " + kind + text + "\n";
        for (const std::string& note : record.notes) out += "tplc: note: " + note + "\n";
    } else if (!at_token) {
        out = t.names.template_ + ": " + kind + text + "\n";
    } else {
        long long line_number = t.line();
        long long offset = place.offset;
        size_t span = place.text.size();
        if (own) {
            line_number = record.line;
            offset = record.offset;
            span = record.length;
        } else {
            // A token that starts with blanks (a "!!CLASS" line, a code line)
            // is pointed at from its first other character.
            size_t blanks = place.text.find_first_not_of(" \t");
            if (blanks != std::string_view::npos && record.id != msg::unrecognised) {
                offset += static_cast<long long>(blanks);
                place.text.remove_prefix(blanks);
                span = place.text.size();
            }
        }
        SourceLine line = read_source_line(t, offset, !warning);
        long long read_at = offset;
        record.word = own && line.found ? line.shown.substr(line.caret, span) : std::string(place.text);
        if (record.id == msg::unrecognised) {
            Explanation e = explain_unrecognised(t, place.place, line, place.text);
            record.explanation = e.id;
            record.explanation_arguments = e.arguments;
            record.fixes = std::move(e.fixes);
            text = fill(t, msg::row_of(e.id).gnu, e.arguments, place.text);
            if (!e.relaxed_note.empty()) record.notes.push_back(fill(t, msg::row_of(msg::note_relaxed).gnu, {e.relaxed_note}, {}));
            span = e.span;
            if (e.offset >= 0) {
                // The explanation points elsewhere: at the keyword of the
                // declaration, or at a character later on the line.
                line_number = e.line;
                line = read_source_line(t, e.offset, true);
                read_at = e.offset;
            }
            if (line.found) record.word = line.shown.substr(line.caret, span);
        }
        record.line = line_number;
        std::string where = t.names.template_ + ":" + std::to_string(line_number);
        if (line.found) {
            where += ":" + std::to_string(line.column);
            record.column = line.column;
        }
        record.length = span;
        out = where + ": " + kind + text + "\n";
        if (line.found) append_source(out, line_number, line, span);
        place_fixes(record.fixes, line, line_number, read_at);
        if (t.options.fixits) append_fixits(out, t.names.template_, record.fixes);
        for (const std::string& note : record.notes) out += where + ": note: " + note + "\n";
    }
    // A fix is offered only where it can be placed in the template.
    if (!at_token) record.fixes.clear();
    record.text = shown_safely(text);
    record.gnu = safe_lines(out);
}

}  // namespace

size_t utf8_length(std::string_view bytes, unsigned* code_point) {
    unsigned code = 0;
    size_t length = utf8_sequence(bytes, &code);
    if (length == 0 || (code >= 0x80 && code <= 0x9f)) return 0;
    if (code_point) *code_point = code;
    return length;
}

size_t utf8_sequence(std::string_view bytes, unsigned* code_point) {
    if (bytes.empty()) return 0;
    unsigned char b = static_cast<unsigned char>(bytes[0]);
    size_t length = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 && b < 0xe0 ? 2 : 0;
    if (length == 0 || length > bytes.size()) return 0;
    unsigned code = b & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
        unsigned char c = static_cast<unsigned char>(bytes[k]);
        if ((c & 0xc0) != 0x80) return 0;
        code = (code << 6) | (c & 0x3f);
    }
    bool shortest = (length == 2 && code >= 0x80) || (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000);
    bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (!shortest || surrogate || code > 0x10ffff) return 0;
    if (code_point) *code_point = code;
    return length;
}

std::string shown_safely(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) i += shown_character(bytes, i, out);
    return out;
}

void install(base::Translation& t) {
    t.reporting.render = render;
    t.reporting.judge = judge_error;
}

}  // namespace diagnostics
