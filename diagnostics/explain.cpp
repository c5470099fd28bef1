#include "diagnostics/explain.h"

#include "base/run_state.h"
#include "declarations/keyword_table.h"
#include "diagnostics/gnu_texts.h"
#include "scanner/start_conditions.h"

#include <algorithm>
#include <cstdio>

namespace diagnostics {
namespace {

bool is_word(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool printable(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7f;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The word that starts at the index: a run of letters, digits and '_', or
// the one character there.
std::string_view word_at(std::string_view text, size_t at) {
    if (at >= text.size()) return {};
    size_t end = at;
    while (end < text.size() && is_word(text[end])) ++end;
    if (end == at) end = at + 1;
    return text.substr(at, end - at);
}

// The word that ends right before the index, blanks before it skipped.
std::string_view word_before(std::string_view text, size_t at, bool* blank_between = nullptr) {
    size_t end = at;
    while (end > 0 && is_blank(text[end - 1])) --end;
    if (blank_between) *blank_between = end != at;
    size_t from = end;
    while (from > 0 && is_word(text[from - 1])) --from;
    return text.substr(from, end - from);
}

std::string with_blanks_removed(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (!is_blank(c)) kept.push_back(c);
    return kept;
}

bool is_argument_state(int sc) {
    switch (sc) {
        case INITIAL:
        case DEFINE_DATA:
        case DEFINE_PARAMETERS:
        case DEFINE_PROCS:
        case DEFINE_INITIALIZATION:
        case DEFINE_PRELIMINARY_CALCS:
        case DEFINE_RUNTIME:
        case DEFINE_LOCAL_CALCS:
        case DEFINE_GLOBALS:
        case DEFINE_TOP_OF_MAIN:
        case DEFINE_BETWEEN_PHASES:
        case DEFINE_SLAVE: return false;
        default: return true;
    }
}

// The indentation that the code lines of the start condition need, or null
// where lines are not copied.
const char* code_indent(int sc) {
    switch (sc) {
        case DEFINE_PRELIMINARY_CALCS:
        case DEFINE_BETWEEN_PHASES: return "a blank (a tab is not enough)";
        case DEFINE_PROCS:
        case DEFINE_SLAVE:
        case DEFINE_GLOBALS:
        case DEFINE_TOP_OF_MAIN: return "a blank or a tab";
        case DEFINE_LOCAL_CALCS: return "two blanks or tabs";
        default: return nullptr;
    }
}

std::string last_keyword() { return std::string(base::run.declarations.declared_keyword); }

// Where the start condition stands, as "in DATA_SECTION".
std::string where_in(int sc, const std::string& section) {
    switch (sc) {
        case INITIAL: return "before the first section header";
        case DEFINE_DATA: return "in DATA_SECTION";
        case DEFINE_PARAMETERS: return "in PARAMETER_SECTION";
        case DEFINE_PROCS:
            if (section == "FUNCTION") return "in a FUNCTION body";
            if (section == "REPORT_SECTION" || section == "FINAL_SECTION") return "in " + section;
            return "in PROCEDURE_SECTION";
        case DEFINE_INITIALIZATION: return "in INITIALIZATION_SECTION";
        case DEFINE_PRELIMINARY_CALCS: return "in PRELIMINARY_CALCS_SECTION";
        case DEFINE_RUNTIME: return "in RUNTIME_SECTION";
        case DEFINE_LOCAL_CALCS: return "in a LOCAL_CALCS block";
        case DEFINE_GLOBALS: return "in GLOBALS_SECTION";
        case DEFINE_TOP_OF_MAIN: return "in TOP_OF_MAIN_SECTION";
        case DEFINE_BETWEEN_PHASES: return "in BETWEEN_PHASES_SECTION";
        case DEFINE_SLAVE: return "in SLAVE_SECTION";
        default: {
            std::string keyword = last_keyword();
            return keyword.empty() ? "in a declaration's arguments" : "in the arguments of '" + keyword + "'";
        }
    }
}

std::vector<std::string_view> keywords_of(declarations::KeywordRows rows) {
    std::vector<std::string_view> words;
    for (const declarations::Keyword* row = rows.begin; row != rows.end; ++row) words.push_back(row->keyword);
    return words;
}

bool contains(const std::vector<std::string_view>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool is_header(std::string_view word) {
    return std::find(std::begin(section_headers), std::end(section_headers), word) != std::end(section_headers);
}

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "FUNCTION type name (": the name at the caret, a blank, then "(".
bool typed_function_with_blank(std::string_view text, size_t caret, std::string_view word) {
    size_t after = caret + word.size();
    size_t paren = after;
    while (paren < text.size() && is_blank(text[paren])) ++paren;
    if (paren == after || paren >= text.size() || text[paren] != '(') return false;
    std::string_view type = word_before(text, caret);
    if (type.empty()) return false;
    size_t type_at = static_cast<size_t>(type.data() - text.data());
    std::string_view function = word_before(text, type_at);
    return function == "FUNCTION";
}

// A '(' that no rule took after a declared name: the bounds list.
Explanation explain_bounds(int sc, std::string_view text, size_t caret) {
    bool blank_before = false;
    std::string_view name = word_before(text, caret, &blank_before);
    size_t close = text.find(')', caret);
    bool closed = close != std::string_view::npos;
    std::string_view list = text.substr(caret, closed ? close - caret + 1 : std::string_view::npos);
    std::string keyword = last_keyword();
    std::string taken_by = keyword.empty() ? "" : " that '" + keyword + "' takes";
    std::string of_name = name.empty() ? "" : " of '" + std::string(name) + "'";
    Explanation e;
    e.span = list.size();
    bool blank_inside = list.find_first_of(" \t") != std::string_view::npos;
    if (name.empty()) {
        e.text = "a bounds list " + quoted(list) + " " + where_in(sc, "") + " without a declared name before it";
    } else if (blank_before || blank_inside) {
        e.text = "the bounds list " + quoted(list) + of_name +
                 (blank_before ? " is set apart by a blank" : " holds a blank") + "; write it without blanks: '" +
                 std::string(name) + with_blanks_removed(list) + "'";
    } else if (!closed) {
        e.text = "the bounds list" + of_name + " has no closing ')' on its line";
    } else {
        e.text = "the bounds list " + quoted(list) + of_name + " is not a form" + taken_by +
                 "; check the number of bounds, and that each is a name, a number or a sum of them "
                 "without parentheses";
    }
    return e;
}

}  // namespace

std::string quoted(std::string_view word) {
    if (word.size() == 1 && !printable(word[0])) {
        char text[32];
        std::snprintf(text, sizeof text, "byte 0x%02x", static_cast<unsigned>(static_cast<unsigned char>(word[0])));
        return text;
    }
    return "'" + std::string(word) + "'";
}

size_t edit_distance(std::string_view a, std::string_view b) {
    // Rows of the optimal string alignment distance: two before, one now.
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::string_view closest(std::string_view word, const std::vector<std::string_view>& candidates) {
    if (word.empty() || word.size() > 64) return {};
    size_t limit = word.size() <= 4 ? 1 : word.size() <= 9 ? 2 : 3;
    std::string_view best;
    size_t best_distance = limit + 1;
    for (std::string_view candidate : candidates) {
        if (candidate == word) continue;
        size_t d = edit_distance(word, candidate);
        if (d == 0) d = 1;  // differs in case only
        if (d < best_distance && d < word.size()) {
            best = candidate;
            best_distance = d;
        }
    }
    return best;
}

Explanation explain_unrecognised(int sc, const SourceLine& line, std::string_view character) {
    std::string_view text = line.shown;
    size_t caret = line.caret;
    std::string_view word = line.found ? word_at(text, caret) : character.substr(0, 1);
    if (word.empty()) word = character.substr(0, 1);
    Explanation e;
    e.span = word.size();
    std::string where = where_in(sc, line.section);
    std::string what = quoted(word);
    bool first_on_line =
        line.found && !line.cut_before && text.substr(0, caret).find_first_not_of(" \t") == std::string_view::npos;
    const char* indent = code_indent(sc);

    if (!printable(word[0])) {
        e.text = "unexpected " + what + " " + where + "; remove it";
        return e;
    }
    if (line.found && indent && typed_function_with_blank(text, caret, word)) {
        e.text = "a blank stands between the function name " + what + " and its '('; write '" + std::string(word) +
                 "(' with nothing between, as in 'FUNCTION dvariable " + std::string(word) + "(double x)'";
        return e;
    }
    bool line_kind = indent || word[0] == '/' || word[0] == '!' || word[0] == '@' || sc == DEFINE_RUNTIME;
    if (line.found && !line.has_line_end && line_kind) {
        e.text = "the last line of the template has no line end, so " + what + " " + where +
                 " is not read as part of a whole line; end the template with a newline";
        return e;
    }
    if (word == "(" && indent && line.found) {
        bool blank = false;
        std::string_view name = word_before(text, caret, &blank);
        size_t name_at = static_cast<size_t>(name.data() - text.data());
        std::string_view keyword = word_before(text, name_at);
        if (!blank && !name.empty() && (keyword == "FUNCTION" || keyword == "FUNCTION_DECLARATION")) {
            e.text = std::string(keyword) + " '" + std::string(name) +
                     "' has an argument list but no return type; "
                     "write '" +
                     std::string(keyword) + " double " + std::string(name) +
                     "(...)' for a typed function, "
                     "or leave out the parentheses for a void one";
            return e;
        }
    }
    if (word == "(" && (sc == DEFINE_DATA || sc == DEFINE_PARAMETERS) && line.found)
        return explain_bounds(sc, text, caret);
    if (word == "(" && is_argument_state(sc)) {
        e.text = "unexpected '(' " + where + "; the arguments begin with the declared object's name, as in '" +
                 last_keyword() + " x(1,n)'";
        return e;
    }

    std::vector<std::string_view> candidates(std::begin(section_headers), std::end(section_headers));
    std::vector<std::string_view> data = keywords_of(declarations::data_keywords());
    std::vector<std::string_view> parameters = keywords_of(declarations::parameter_keywords());
    if (sc == DEFINE_DATA) candidates.insert(candidates.end(), data.begin(), data.end());
    if (sc == DEFINE_PARAMETERS) candidates.insert(candidates.end(), parameters.begin(), parameters.end());
    if (sc == DEFINE_RUNTIME)
        candidates.insert(candidates.end(), std::begin(runtime_settings), std::end(runtime_settings));
    if (sc == DEFINE_DATA && contains(parameters, word)) {
        e.text = what +
                 " is a PARAMETER_SECTION keyword, not one of DATA_SECTION; declare it after "
                 "PARAMETER_SECTION, or use a data keyword such as 'init_number'";
        return e;
    }
    if (sc == DEFINE_PARAMETERS && contains(data, word)) {
        e.text = what +
                 " is a DATA_SECTION keyword, not one of PARAMETER_SECTION; declare it in DATA_SECTION, "
                 "or use a parameter keyword such as 'init_number'";
        return e;
    }
    std::string_view suggestion = closest(word, candidates);
    if (!suggestion.empty() && is_header(suggestion)) {
        std::string in = sc == INITIAL ? "" : " " + where;
        e.text = "unknown section header " + what + in + "; did you mean '" + std::string(suggestion) + "'?";
        return e;
    }
    if (!suggestion.empty()) {
        e.text = "unknown word " + what + " " + where + "; did you mean '" + std::string(suggestion) + "'?";
        return e;
    }
    if (ends_with(word, "_SECTION")) {
        e.text = "unknown section header " + what +
                 "; the headers are DATA_SECTION, PARAMETER_SECTION, "
                 "PROCEDURE_SECTION and the optional INITIALIZATION_SECTION, PRELIMINARY_CALCS_SECTION, "
                 "REPORT_SECTION, FINAL_SECTION, RUNTIME_SECTION, BETWEEN_PHASES_SECTION, SLAVE_SECTION, "
                 "GLOBALS_SECTION and TOP_OF_MAIN_SECTION";
        return e;
    }
    if (indent && first_on_line) {
        if (caret == 0) {
            e.text = "the code line " + what + " " + where +
                     " does not start with a blank; code lines there start "
                     "with " +
                     indent + ": indent the line";
        } else {
            e.text = "the code line " + what + " " + where + " is not indented enough; code lines there start with " +
                     indent;
        }
        return e;
    }
    if (is_argument_state(sc)) {
        e.text = "unexpected " + what + " " + where +
                 "; the arguments begin with the declared object's name, "
                 "a letter or '_' first";
        return e;
    }
    std::string unknown = is_word(word[0]) ? "unknown word " : "unexpected ";
    switch (sc) {
        case DEFINE_DATA:
            e.text = unknown + what + " " + where +
                     "; a declaration starts with a keyword such as "
                     "'init_int' or 'init_vector'";
            break;
        case DEFINE_PARAMETERS:
            e.text = unknown + what + " " + where +
                     "; a declaration starts with a keyword such as "
                     "'init_number' or 'init_bounded_vector'";
            break;
        case INITIAL:
            e.text = "unexpected " + what + " " + where +
                     "; a template starts with DATA_SECTION, "
                     "GLOBALS_SECTION or TOP_OF_MAIN_SECTION";
            break;
        case DEFINE_INITIALIZATION:
            e.text = "unexpected " + what + " " + where +
                     "; each entry is a parameter's name and its value, "
                     "as in 'b 0.5'";
            break;
        case DEFINE_RUNTIME:
            e.text = "unexpected " + what + " " + where +
                     "; its settings are 'convergence_criteria' and "
                     "'maximum_function_evaluations', each first on its line and followed by a blank";
            break;
        default: e.text = "unexpected " + what + " " + where; break;
    }
    return e;
}

}  // namespace diagnostics
