#include "diagnostics/explain.h"

#include "base/report.h"
#include "diagnostics/character_classes.h"
#include "diagnostics/code_lines.h"
#include "declarations/argument_states.h"
#include "declarations/keyword_table.h"
#include "diagnostics/gnu_errors.h"
#include "sections/marker_table.h"
#include "sections/section_table.h"
#include "text/text_helpers.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace diagnostics {
namespace {

using base::Place;
using text::is_word;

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
    size_t end = base::word_end(text, at);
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

// The indentation that the code lines of the place need, or null where
// lines are not copied.
const char* code_indent(Place place) {
    switch (indent_of(place)) {
        case Indent::blank: return "a blank (a tab is not enough)";
        case Indent::blank_or_tab: return "a blank or a tab";
        case Indent::two: return "two blanks or tabs";
        case Indent::none: break;
    }
    return nullptr;
}

std::string last_keyword(const base::Translation& t) { return std::string(t.declarations.declared_keyword); }

// Where the place stands, as "in DATA_SECTION". `section` is the last
// header above the line, which tells the code sections that share a place.
std::string where_in(const base::Translation& t, Place place, const std::string& section) {
    switch (place) {
        case Place::before_sections: return "before the first section header";
        case Place::data: return "in DATA_SECTION";
        case Place::parameters: return "in PARAMETER_SECTION";
        case Place::procedure:
            if (section == "FUNCTION") return "in a FUNCTION body";
            if (section == "REPORT_SECTION" || section == "FINAL_SECTION") return "in " + section;
            return "in PROCEDURE_SECTION";
        case Place::initialization: return "in INITIALIZATION_SECTION";
        case Place::preliminary_calcs: return "in PRELIMINARY_CALCS_SECTION";
        case Place::runtime: return "in RUNTIME_SECTION";
        case Place::local_calcs: return "in a LOCAL_CALCS block";
        case Place::globals: return "in GLOBALS_SECTION";
        case Place::top_of_main: return "in TOP_OF_MAIN_SECTION";
        case Place::between_phases: return "in BETWEEN_PHASES_SECTION";
        case Place::slave: return "in SLAVE_SECTION";
        case Place::function_head: return "in the argument list of a FUNCTION";
        case Place::arguments: break;
    }
    std::string keyword = last_keyword(t);
    return keyword.empty() ? "in a declaration's arguments" : "in the arguments of '" + keyword + "'";
}

std::vector<std::string_view> keywords_of(declarations::KeywordRows rows) {
    std::vector<std::string_view> words;
    for (const declarations::Keyword* row = rows.begin; row != rows.end; ++row) words.push_back(row->keyword);
    return words;
}

bool contains(const std::vector<std::string_view>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

std::vector<std::string_view> runtime_words() {
    return {std::begin(sections::runtime_settings), std::end(sections::runtime_settings)};
}

// The one candidate that the word begins, where it is long enough to say
// ("objective_function" of "objective_function_value"), or empty.
std::string_view only_extension(std::string_view word, const std::vector<std::string_view>& candidates) {
    if (word.size() < 6) return {};
    std::string_view found;
    for (std::string_view candidate : candidates) {
        if (candidate.size() <= word.size() || candidate.substr(0, word.size()) != word || candidate == found) continue;
        if (!found.empty()) return {};
        found = candidate;
    }
    return found;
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

// The texts of an explanation's arguments, exactly as many as its row
// declares kinds: a braced list of another length does not compile.
template <size_t count>
struct Texts {
    std::vector<std::string> values;
    template <class... Each, std::enable_if_t<sizeof...(Each) == count, int> = 0>
    Texts(const Each&... each) : values{std::string(each)...} {}
};

template <msg::Kind... kinds>
Explanation explained(msg::Typed<kinds...> id, size_t span, Texts<sizeof...(kinds)> arguments) {
    return Explanation{id, std::move(arguments.values), span};
}

// The fix of an explanation: the bytes of the caret's line from the index,
// `length` of them, replaced by the text.
Explanation& with_fix(Explanation& e, const base::Translation& t, size_t caret, size_t index, size_t length,
                      std::string text) {
    long long offset = base::token_place(t).offset + static_cast<long long>(index) - static_cast<long long>(caret);
    e.fixes.push_back(base::Fix{offset, length, std::move(text)});
    return e;
}

// The rows of the declaration section that is open.
declarations::KeywordRows open_section_keywords(const base::Translation& t) {
    return t.sections.parameter_section_seen ? declarations::parameter_keywords() : declarations::data_keywords();
}

// The argument forms of the last declaration keyword, or null.
const declarations::FormList* forms_of_last_keyword(const base::Translation& t) {
    const declarations::Keyword* row = declarations::find_keyword(open_section_keywords(t), last_keyword(t));
    return row ? &declarations::argument_state_row(row->argument_state).forms : nullptr;
}

// The elements of a form as written, "name(first,last)": first, last.
std::vector<std::string_view> form_elements(std::string_view form) {
    std::vector<std::string_view> elements;
    size_t open = form.find('(');
    if (open == std::string_view::npos) return elements;
    std::string_view list = form.substr(open + 1, form.size() - open - 2);
    for (size_t from = 0;;) {
        size_t comma = list.find(',', from);
        elements.push_back(list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return elements;
}

// The forms as a phrase: "(lower,upper) or (lower,upper,phase)"; the bare
// form is "a bare name".
std::string forms_phrase(const declarations::FormList& forms) {
    std::string phrase;
    for (size_t i = 0; i < forms.size(); ++i) {
        if (i > 0) phrase += i + 1 == forms.size() ? " or " : ", ";
        std::string_view form = forms.forms[i];
        size_t open = form.find('(');
        phrase += open == std::string_view::npos ? std::string("a bare name") : std::string(form.substr(open));
    }
    return phrase;
}

// What an element of a form is called in a message.
std::string role_of(std::string_view element) {
    if (element == "phase" || element == "index") return std::string(element);
    if (element == "lower" || element == "upper") return std::string(element) + " bound";
    return "index bound";
}

// An explanation that points at bytes later on the caret's line.
template <msg::Kind... kinds>
Explanation explained_at(const base::Translation& t, msg::Typed<kinds...> id, size_t caret, size_t at, size_t span,
                         Texts<sizeof...(kinds)> arguments) {
    Explanation e = explained(id, span, std::move(arguments));
    e.offset = base::token_place(t).offset + static_cast<long long>(at - caret);
    e.line = t.line();
    return e;
}

// A declaration keyword run together with the letters after it, as
// "init_integer", which the scanner reads as the keyword "init_int" and the
// name "eger": explained at the keyword, on the keyword's line, which may
// lie above the text that no rule takes.
bool explain_glued(const base::Translation& t, Place place, Explanation& e) {
    const base::DeclarationState& s = t.declarations;
    if (s.keyword_offset < 0 || s.declared_keyword.empty()) return false;
    bool glued_argument = place == Place::arguments && base::token_place(t).offset == s.keyword_end;
    bool glued_before = (place == Place::data || place == Place::parameters) && s.argument_glued &&
                        s.keyword_line == t.line();
    if (!glued_argument && !glued_before) return false;
    SourceLine line = read_source_line(t, s.keyword_offset, true);
    if (!line.found) return false;
    std::string_view word = word_at(line.shown, line.caret);
    std::string_view keyword = s.declared_keyword;
    if (word.size() <= keyword.size() || word.substr(0, keyword.size()) != keyword) return false;
    // Only letters after the keyword make a name of them; a digit there is
    // text that no rule takes, explained as such.
    if (name_length(word, keyword.size()) == 0) return false;
    std::string_view suggestion = closest(word, keywords_of(open_section_keywords(t)));
    if (suggestion.empty()) suggestion = keyword;
    Place section = base::declaration_section(t);
    e = explained(msg::explain_glued_keyword, word.size(),
                  {quoted(word), where_in(t, section, ""), keyword, word.substr(keyword.size()), suggestion});
    e.fixes.push_back(base::Fix{s.keyword_offset, word.size(), std::string(suggestion)});
    e.offset = s.keyword_offset;
    e.line = s.keyword_line;
    return true;
}

// The line up to the comment that follows the index, without the blanks
// before the comment: a bounds list never reaches into a comment.
std::string_view before_comment(std::string_view text, size_t at) {
    size_t comment = text.find("//", at);
    if (comment == std::string_view::npos) return text;
    size_t end = comment;
    while (end > at && is_blank(text[end - 1])) --end;
    return text.substr(0, end);
}

// A name at `name_at` in the arguments of a keyword whose forms it fits
// none of: the forms the keyword takes and what was given, a blank before
// the bounds list, or the bound that is of the wrong kind. `caret` is the
// index of the token that no rule took.
bool explain_declared_arguments(const base::Translation& t, std::string_view line_text, size_t caret, size_t name_at,
                                Explanation& e) {
    std::string_view text = before_comment(line_text, name_at);
    size_t name_size = name_length(text, name_at);
    const declarations::FormList* forms = forms_of_last_keyword(t);
    if (name_size == 0 || !forms) return false;
    std::string keyword = last_keyword(t);
    std::string name(text.substr(name_at, name_size));
    size_t after = name_at + name_size;
    size_t open = after;
    while (open < text.size() && is_blank(text[open])) ++open;
    if (open >= text.size() || text[open] != '(') {
        // Only a name that ends its text lacks the list; other text after
        // it is no name the argument rules know.
        bool alone = open == text.size() || text[open] == ';' || open != after;
        if (!alone) return false;
        e = explained(msg::explain_argument_no_list, name_size, {keyword, forms_phrase(*forms), name});
        return true;
    }
    // The list reaches the ')' that closes its '(', parentheses inside counted.
    size_t close = std::string_view::npos;
    for (size_t i = open, depth = 0; i < text.size() && close == std::string_view::npos; ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) close = i;
    }
    if (close == std::string_view::npos) {
        e = explained_at(t, msg::explain_bounds_unclosed, caret, open, text.size() - open, {name});
        return true;
    }
    std::string_view list = text.substr(open, close - open + 1);
    std::string mended = name + with_blanks_removed(list);
    if (open != after) {
        e = explained_at(t, msg::explain_bounds_set_apart, caret, open, list.size(), {quoted(list), name, mended});
        with_fix(e, t, caret, name_at, close + 1 - name_at, mended);
        return true;
    }
    if (list.find_first_of(" \t") != std::string_view::npos) {
        e = explained_at(t, msg::explain_bounds_blank, caret, open, list.size(), {quoted(list), name, mended});
        with_fix(e, t, caret, name_at, close + 1 - name_at, mended);
        return true;
    }
    std::string_view inner = list.substr(1, list.size() - 2);
    if (inner.find('(') != std::string_view::npos) {
        e = explained_at(t, msg::explain_bounds_form, caret, open, list.size(),
                         {quoted(list), name, " that '" + keyword + "' takes"});
        return true;
    }
    std::vector<size_t> starts;  // each element's index in the line
    if (!inner.empty())
        for (size_t i = 0; i <= inner.size(); ++i)
            if (i == 0 || inner[i - 1] == ',') starts.push_back(open + 1 + i);
    const std::string_view* fitting = nullptr;
    for (const std::string_view& form : *forms)
        if (form_elements(form).size() == starts.size() && form.find('(') != std::string_view::npos) fitting = &form;
    if (!fitting) {
        std::string given = starts.empty()       ? "no arguments"
                            : starts.size() == 1 ? "1 argument"
                                                 : std::to_string(starts.size()) + " arguments";
        e = explained_at(t, msg::explain_argument_count, caret, open, list.size(),
                         {keyword, forms_phrase(*forms), given});
        return true;
    }
    std::vector<std::string_view> elements = form_elements(*fitting);
    for (size_t i = 0; i < starts.size(); ++i) {
        size_t end = i + 1 < starts.size() ? starts[i + 1] - 1 : close;
        std::string_view given = text.substr(starts[i], end - starts[i]);
        bool real = elements[i] == "lower" || elements[i] == "upper";
        bool fits = real ? all_of(given, number_character) : all_of(given, integer_character);
        if (fits) continue;
        if (!real && all_of(given, number_character)) {
            e = explained_at(t, msg::explain_argument_integer, caret, starts[i], given.size(),
                             {role_of(elements[i]), quoted(given), name});
            return true;
        }
        if (real && all_of(given, integer_character)) {
            e = explained_at(t, msg::explain_argument_number, caret, starts[i], given.size(),
                             {role_of(elements[i]), quoted(given), name});
            return true;
        }
        break;
    }
    e = explained_at(t, msg::explain_bounds_form, caret, open, list.size(),
                     {quoted(list), name, " that '" + keyword + "' takes"});
    return true;
}

// The words that start a C++ statement on a code line.
bool statement_word(std::string_view word) {
    static constexpr std::string_view statements[] = {"for", "if", "while", "do", "return", "switch", "cout"};
    return std::find(std::begin(statements), std::end(statements), word) != std::end(statements);
}

// The start of a code line: an assignment, an increment or an output
// after the first word, or a statement keyword first.
bool looks_like_code(std::string_view text, size_t caret, std::string_view word) {
    if (statement_word(word)) return true;
    // A brace alone opens or closes a block of statements.
    if ((word == "{" || word == "}") && text.find_first_not_of(" \t", caret + 1) == std::string_view::npos) return true;
    size_t at = caret + word.size();
    while (at < text.size() && is_blank(text[at])) ++at;
    std::string_view rest = text.substr(at);
    if (rest.empty()) return false;
    if (rest[0] == '=' && rest.substr(0, 2) != "==") return true;
    if (rest.size() >= 2 && rest[1] == '=' && std::string_view("+-*/").find(rest[0]) != std::string_view::npos)
        return true;
    if (rest.substr(0, 2) == "++" || rest.substr(0, 2) == "--" || rest.substr(0, 2) == "<<" || rest[0] == '[')
        return true;
    size_t last = text.find_last_not_of(" \t");
    return rest.find('=') != std::string_view::npos && text[last] == ';';
}

// "name=value" in INITIALIZATION_SECTION: the '=' after the name.
bool explain_initial_equals(const base::Translation& t, std::string_view text, size_t caret, std::string_view word,
                            Explanation& e) {
    if (!is_word(word[0]) || (word[0] >= '0' && word[0] <= '9')) return false;
    size_t at = caret + word.size();
    while (at < text.size() && is_blank(text[at])) ++at;
    if (at >= text.size() || text[at] != '=') return false;
    size_t value = at + 1;
    while (value < text.size() && is_blank(text[value])) ++value;
    size_t value_end = text.find_first_of(" \t", value);
    std::string shown_value(text.substr(value, value_end == std::string_view::npos ? std::string_view::npos
                                                                                     : value_end - value));
    bool valued = !shown_value.empty();
    if (!valued) shown_value = "0.5";
    e = explained_at(t, msg::explain_initial_equals, caret, at, 1, {std::string(word), shown_value});
    // The '=' and the blanks around it become one blank, where a value follows.
    size_t after_word = caret + word.size();
    if (valued) with_fix(e, t, caret, after_word, value - after_word, " ");
    return true;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// A '(' that no rule took after a declared name: the bounds list.
Explanation explain_bounds(const base::Translation& t, Place place, std::string_view line_text, size_t caret) {
    std::string_view text = before_comment(line_text, caret);
    bool blank_before = false;
    std::string_view name = word_before(text, caret, &blank_before);
    size_t close = text.find(')', caret);
    bool closed = close != std::string_view::npos;
    std::string_view list = text.substr(caret, closed ? close - caret + 1 : std::string_view::npos);
    std::string keyword = last_keyword(t);
    std::string taken_by = keyword.empty() ? "" : " that '" + keyword + "' takes";
    size_t span = list.size();
    bool blank_inside = list.find_first_of(" \t") != std::string_view::npos;
    std::string mended = std::string(name) + with_blanks_removed(list);
    if (name.empty()) return explained(msg::explain_bounds_without_name, span, {quoted(list), where_in(t, place, "")});
    // Without its ')' the list is not mended by taking out blanks.
    if (!closed) return explained(msg::explain_bounds_unclosed, span, {std::string(name)});
    // The fix writes the name and its list again without blanks.
    size_t name_at = static_cast<size_t>(name.data() - text.data());
    auto mend = [&](Explanation e) { return with_fix(e, t, caret, name_at, caret + list.size() - name_at, mended); };
    if (blank_before) return mend(explained(msg::explain_bounds_set_apart, span, {quoted(list), std::string(name), mended}));
    if (blank_inside) return mend(explained(msg::explain_bounds_blank, span, {quoted(list), std::string(name), mended}));
    return explained(msg::explain_bounds_form, span, {quoted(list), std::string(name), taken_by});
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

const sections::SectionRow* section_to_resume(const base::Translation& t) {
    base::TokenPlace place = base::token_place(t);
    if (!place.current || t.reporting.last_error != msg::unrecognised) return nullptr;
    SourceLine line = read_source_line(t, place.offset, true);
    Explanation e = explain_unrecognised(t, place.place, line, place.text);
    if (e.id == msg::explain_header_suggestion && e.arguments.size() >= 3) return sections::section_of(e.arguments[2]);
    if (e.id == msg::explain_code_in_parameters || e.id == msg::explain_code_in_initialization)
        return &sections::section_row(sections::Section::procedure);
    return nullptr;
}

base::Judgement judge_error(const base::Translation& t, msg::Message message) {
    base::Judgement judged;
    base::TokenPlace place = base::token_place(t);
    if (!place.current) return judged;
    SourceLine line = read_source_line(t, place.offset, true);
    const base::DeclarationState& d = t.declarations;
    const base::Reporting& r = t.reporting;
    bool suggests_objective = false;
    if (message == msg::unrecognised) {
        Explanation e = explain_unrecognised(t, place.place, line, place.text);
        judged.explanation = e.id;
        suggests_objective = e.id == msg::explain_word_suggestion && e.arguments.size() >= 3 &&
                             e.arguments[2] == declarations::objective_keyword();
        // The code lines after the first of a run among the declarations
        // follow from the one mistake (the block's opener or header missing).
        judged.dependent = e.id == msg::explain_code_in_data && r.last_explanation == e.id &&
                           d.keyword_line < r.last_error_line;
    }
    // The objective function may be the declaration that the error took.
    bool objective_line = d.declared_keyword == declarations::objective_keyword() && d.keyword_line == t.line();
    bool names_objective = line.found && line.shown.find("objective_function") != std::string::npos;
    judged.objective = t.sections.parameter_section_open && (objective_line || suggests_objective || names_objective);
    return judged;
}

namespace {

// What every explainer sees of the text that no rule took: the line around
// it, the word it starts, where it stands.
struct Unrecognised {
    const base::Translation& t;
    Place place;
    const SourceLine& line;
    std::string_view character;  // the token that no rule took
    std::string_view text;       // the line as shown
    size_t caret;                // the token's index in it
    std::string_view word;       // the word that the token starts
    size_t span;                 // the word's length
    std::string where;           // where it stands, as "in DATA_SECTION"
    std::string what;            // the word, quoted
    bool first_on_line;          // only blanks before it on its line
    const char* indent;          // the indentation code lines need here, or null
};

// An explainer: true when it recognises the text, with its explanation.
using Explainer = bool (*)(const Unrecognised& u, Explanation& e);

template <msg::Kind... kinds>
bool set(Explanation& e, msg::Typed<kinds...> id, size_t span, Texts<sizeof...(kinds)> arguments) {
    e = explained(id, span, std::move(arguments));
    return true;
}

// Gives the explanation that `set` made its fix: the bytes of the line from
// the index, `length` of them, replaced by the text; true, as `set`.
bool fix(Explanation& e, const Unrecognised& u, size_t index, size_t length, std::string text) {
    with_fix(e, u.t, u.caret, index, length, std::move(text));
    return true;
}

bool non_ascii(const Unrecognised& u, Explanation& e) {
    unsigned code = 0;
    size_t size = u.line.found ? utf8_length(u.text.substr(u.caret), &code) : 0;
    if (size == 0) return false;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", code);
    return set(e, msg::explain_non_ascii, size, {std::string(u.text.substr(u.caret, size)), hex, u.where});
}

bool unprintable(const Unrecognised& u, Explanation& e) {
    return !printable(u.word[0]) && set(e, msg::explain_byte, u.span, {u.what, u.where}) &&
           fix(e, u, u.caret, u.span, "");
}

bool glued_keyword(const Unrecognised& u, Explanation& e) { return explain_glued(u.t, u.place, e); }

bool function_case(const Unrecognised& u, Explanation& e) {
    for (std::string_view function : {std::string_view("FUNCTION"), std::string_view("FUNCTION_DECLARATION")})
        if (u.first_on_line && u.word != function && equal_ignoring_case(u.word, function))
            return set(e, msg::explain_function_case, u.span, {u.what, u.where, std::string(function)}) &&
                   fix(e, u, u.caret, u.span, std::string(function));
    return false;
}

bool function_blank(const Unrecognised& u, Explanation& e) {
    size_t after = u.caret + u.word.size();
    size_t paren = u.text.find_first_not_of(" \t", after);
    return u.line.found && u.indent && typed_function_with_blank(u.text, u.caret, u.word) &&
           set(e, msg::explain_function_blank, u.span, {u.what, std::string(u.word)}) &&
           fix(e, u, after, paren - after, "");
}

bool last_line(const Unrecognised& u, Explanation& e) {
    char first = u.word[0];
    bool line_kind = u.indent || first == '/' || first == '!' || first == '@' || u.place == Place::runtime;
    // A code line in the first column lacks its indentation as well: that
    // mistake is explained, and the line end is reported after it.
    bool unindented = u.indent && u.first_on_line && u.caret == 0 && is_word(first);
    // The line end goes after the last byte, where the line is shown to its end.
    return u.line.found && !u.line.has_line_end && line_kind && !unindented &&
           set(e, msg::explain_last_line, u.span, {u.what, u.where}) &&
           (u.line.cut_after || fix(e, u, u.text.size(), 0, "\n"));
}

// The words of a line that holds nothing else, up to a comment: "DATA
// SECTION" as "DATA_SECTION"; empty where the line holds other text or a
// single word.
std::string joined_words(std::string_view text) {
    text = before_comment(text, 0);
    std::string joined;
    size_t words = 0;
    for (size_t at = 0; at < text.size();) {
        if (is_blank(text[at])) {
            ++at;
            continue;
        }
        size_t end = base::word_end(text, at);
        if (end == at) return "";
        if (words++ > 0) joined += '_';
        joined.append(text.substr(at, end - at));
        at = end;
    }
    return words > 1 ? joined : "";
}

// The section header that the word is, but for a slip: within a small edit
// distance of one, or the beginning of only one ("PRELIMINARY_CALCS").
std::string_view header_meant(std::string_view word) {
    if (const sections::SectionRow* row = sections::section_of(word)) return row->header;
    std::vector<std::string_view> headers;
    for (const sections::SectionRow& row : sections::section_rows) headers.push_back(row.header);
    std::string_view meant = closest(word, headers);
    return meant.empty() ? only_extension(word, headers) : meant;
}

bool spaced_header(const Unrecognised& u, Explanation& e) {
    if (!u.line.found || !u.first_on_line || u.line.cut_before) return false;
    std::string joined = joined_words(u.text);
    std::string_view meant = joined.empty() ? std::string_view() : header_meant(joined);
    if (meant.empty()) return false;
    std::string_view written = before_comment(u.text, 0).substr(u.caret);
    std::string in = u.place == Place::before_sections ? "" : " " + u.where;
    return set(e, msg::explain_header_suggestion, written.size(), {quoted(written), in, std::string(meant)});
}

bool runtime_tab(const Unrecognised& u, Explanation& e) {
    if (u.place != Place::runtime || !u.line.found || !contains(runtime_words(), u.word)) return false;
    size_t after = u.caret + u.word.size();
    bool tab_before = u.text.substr(0, u.caret).find('\t') != std::string_view::npos;
    bool tab_after = after < u.text.size() && u.text[after] == '\t';
    return (tab_before || tab_after) && set(e, msg::explain_runtime_tab, u.span, {u.what});
}

bool no_return_type(const Unrecognised& u, Explanation& e) {
    if (u.word != "(" || !u.indent || !u.line.found) return false;
    bool blank = false;
    std::string_view name = word_before(u.text, u.caret, &blank);
    size_t name_at = static_cast<size_t>(name.data() - u.text.data());
    std::string_view keyword = word_before(u.text, name_at);
    return !blank && !name.empty() && (keyword == "FUNCTION" || keyword == "FUNCTION_DECLARATION") &&
           set(e, msg::explain_no_return_type, u.span, {std::string(keyword), std::string(name)});
}

// The words of the random-effects models, which tplc does not build.
bool random_effect(const Unrecognised& u, Explanation& e) {
    if (u.word == "SEPARABLE_FUNCTION")
        return set(e, msg::explain_random_effect, u.span, {u.what, "opens a function of a random-effects model"});
    return u.word.substr(0, 15) == "random_effects_" &&
           set(e, msg::explain_random_effect, u.span, {u.what, "declares a random effect"});
}

// A calculation-block opener in a declaration section, or a closer in a
// block, first on its line but not after exactly one blank or tab.
bool calcs_marker_indent(const Unrecognised& u, Explanation& e) {
    if (!u.first_on_line || u.caret == 1) return false;
    const sections::MarkerRow* row = nullptr;
    for (const sections::MarkerRow& marker : sections::marker_rows)
        if (marker.placement == sections::Placement::one_indent && marker.marker == u.word) row = &marker;
    if (!row) return false;
    bool closer = row->id == sections::Marker::end_calcs || row->id == sections::Marker::end_calculations;
    if (closer ? u.place != Place::local_calcs : u.place != Place::data && u.place != Place::parameters) return false;
    std::string stands = u.caret == 0 ? "in the first column" : "after " + std::to_string(u.caret) + " blanks or tabs";
    set(e, msg::explain_calcs_marker_indent, u.span,
        {closer ? "closer" : "opener", u.what, stands, std::string(u.word)});
    using sections::RelaxedForm;
    e.relaxed_note = sections::relaxed_form(closer ? RelaxedForm::calcs_closer : RelaxedForm::calcs_opener).note;
    return true;
}

// A FUNCTION line whose "(" has no ")" after it on the line, read as the
// void form, so that the text after its first name stops the run.
bool open_head(const Unrecognised& u, Explanation& e) {
    if (u.place != Place::procedure || !u.line.found || u.line.cut_before) return false;
    std::string_view keyword = u.text.substr(0, base::word_end(u.text, 0));
    if (keyword != "FUNCTION" && keyword != "FUNCTION_DECLARATION") return false;
    size_t open = u.text.find('(');
    if (open == std::string_view::npos || u.text.find(')', open) != std::string_view::npos) return false;
    set(e, msg::explain_function_head_unclosed, u.span, {std::string(keyword)});
    e.relaxed_note = sections::relaxed_form(sections::RelaxedForm::function_head).note;
    return true;
}

bool bounds_list(const Unrecognised& u, Explanation& e) {
    if (u.word != "(" || (u.place != Place::data && u.place != Place::parameters) || !u.line.found) return false;
    // A keyword that takes a bare name took the name before the list: the
    // list is explained by the forms of that keyword, declared on this line.
    std::string_view name = word_before(u.text, u.caret);
    size_t name_at = static_cast<size_t>(name.data() - u.text.data());
    bool declared_here = u.t.declarations.keyword_line == u.t.line() && name_at + name.size() == u.caret;
    if (!name.empty() && declared_here && explain_declared_arguments(u.t, u.text, u.caret, name_at, e)) return true;
    e = explain_bounds(u.t, u.place, u.text, u.caret);
    return true;
}

bool declared_arguments(const Unrecognised& u, Explanation& e) {
    return u.place == Place::arguments && u.line.found && explain_declared_arguments(u.t, u.text, u.caret, u.caret, e);
}

// A statement rather than an entry: it ends in ';', calls something or
// starts with a statement keyword.
bool statement_line(std::string_view text, size_t caret, std::string_view word) {
    size_t last = text.find_last_not_of(" \t");
    return looks_like_code(text, caret, word) && (statement_word(word) || text[last] == ';' ||
                                                  text.find('(', caret) != std::string_view::npos);
}

bool code_in_initialization(const Unrecognised& u, Explanation& e) {
    return u.place == Place::initialization && u.line.found && u.first_on_line &&
           statement_line(u.text, u.caret, u.word) &&
           set(e, msg::explain_code_in_initialization, u.span,
               {u.what, std::string(sections::section_row(sections::Section::procedure).header)});
}

bool initial_equals(const Unrecognised& u, Explanation& e) {
    return u.place == Place::initialization && u.line.found && explain_initial_equals(u.t, u.text, u.caret, u.word, e);
}

bool paren_in_arguments(const Unrecognised& u, Explanation& e) {
    return u.word == "(" && u.place == Place::arguments &&
           set(e, msg::explain_paren_in_arguments, u.span, {u.where, last_keyword(u.t)});
}

bool other_section_keyword(const Unrecognised& u, Explanation& e) {
    if (u.place == Place::data && contains(keywords_of(declarations::parameter_keywords()), u.word))
        return set(e, msg::explain_parameter_keyword, u.span, {u.what});
    if (u.place == Place::parameters && contains(keywords_of(declarations::data_keywords()), u.word))
        return set(e, msg::explain_data_keyword, u.span, {u.what});
    return false;
}

// Keywords that templates in use hold and tplc does not know.
constexpr std::string_view unknown_keywords[] = {"3iarray", "4iarray", "friend_class", "adstring_array"};

// The section headers, and the keywords or settings of the place.
std::vector<std::string_view> candidates_of(Place place) {
    std::vector<std::string_view> candidates;
    for (const sections::SectionRow& row : sections::section_rows) candidates.push_back(row.header);
    auto add = [&](const std::vector<std::string_view>& words) {
        candidates.insert(candidates.end(), words.begin(), words.end());
    };
    if (place == Place::data) add(keywords_of(declarations::data_keywords()));
    if (place == Place::parameters) add(keywords_of(declarations::parameter_keywords()));
    if (place == Place::runtime) add(runtime_words());
    return candidates;
}

bool suggestion(const Unrecognised& u, Explanation& e) {
    std::vector<std::string_view> candidates = candidates_of(u.place);
    // A FUNCTION line starts in the first column, once PROCEDURE_SECTION is open.
    if (u.indent && u.caret == 0 && u.t.sections.procedure_section_seen)
        candidates.insert(candidates.end(), {"FUNCTION", "FUNCTION_DECLARATION"});
    std::string_view closest_word = closest(u.word, candidates);
    if (closest_word.empty()) closest_word = only_extension(u.word, candidates);
    if (closest_word.empty()) return false;
    if (sections::section_of(closest_word)) {
        std::string in = u.place == Place::before_sections ? "" : " " + u.where;
        return set(e, msg::explain_header_suggestion, u.span, {u.what, in, std::string(closest_word)}) &&
               fix(e, u, u.caret, u.span, std::string(closest_word));
    }
    return set(e, msg::explain_word_suggestion, u.span, {u.what, u.where, std::string(closest_word)}) &&
           fix(e, u, u.caret, u.span, std::string(closest_word));
}

bool unknown_keyword(const Unrecognised& u, Explanation& e) {
    if ((u.place != Place::data && u.place != Place::parameters) ||
        std::find(std::begin(unknown_keywords), std::end(unknown_keywords), u.word) == std::end(unknown_keywords))
        return false;
    std::string_view close = closest(u.word, candidates_of(u.place));
    return set(e, msg::explain_unknown_keyword, u.span,
               {u.what, u.where, close.empty() ? "" : "; did you mean '" + std::string(close) + "'?"});
}

bool unknown_header(const Unrecognised& u, Explanation& e) {
    return ends_with(u.word, "_SECTION") && set(e, msg::explain_unknown_header, u.span, {u.what});
}

bool code_among_declarations(const Unrecognised& u, Explanation& e) {
    if ((u.place != Place::data && u.place != Place::parameters) || !u.first_on_line ||
        !looks_like_code(u.text, u.caret, u.word))
        return false;
    using sections::Section;
    if (u.place == Place::parameters)
        return set(e, msg::explain_code_in_parameters, u.span,
                   {u.what, std::string(sections::section_row(Section::procedure).header)});
    return set(e, msg::explain_code_in_data, u.span,
               {u.what, std::string(sections::section_row(Section::preliminary_calcs).header)});
}

// A declaration keyword where code lines are copied: the line is no code
// line that wants its indentation. A keyword that C++ code can start with
// too (int, vector) may be a code line all the same; those with a '_' in
// them cannot.
bool declaration_in_code(const Unrecognised& u, Explanation& e) {
    if (!u.indent || !u.first_on_line || u.word.find('_') == std::string_view::npos) return false;
    bool keyword = contains(keywords_of(declarations::data_keywords()), u.word) ||
                   contains(keywords_of(declarations::parameter_keywords()), u.word);
    return keyword && set(e, msg::explain_declaration_in_code, u.span, {u.what, u.where});
}

bool code_line_indent(const Unrecognised& u, Explanation& e) {
    if (!u.indent || !u.first_on_line) return false;
    // The blanks that the line lacks go before it.
    if (u.caret == 0)
        return set(e, msg::explain_code_unindented, u.span, {u.what, u.where, u.indent}) &&
               fix(e, u, 0, 0, indent_of(u.place) == Indent::two ? "  " : " ");
    set(e, msg::explain_code_indent_short, u.span, {u.what, u.where, u.indent});
    fix(e, u, 0, 0, " ");
    if (indent_of(u.place) == Indent::blank && u.text[0] == '\t')
        e.relaxed_note = sections::relaxed_form(sections::RelaxedForm::tab_code_line).note;
    return true;
}

bool arguments_start(const Unrecognised& u, Explanation& e) {
    return u.place == Place::arguments && set(e, msg::explain_arguments, u.span, {u.what, u.where});
}

bool by_place(const Unrecognised& u, Explanation& e) {
    std::string unknown = is_word(u.word[0]) ? "unknown word" : "unexpected";
    switch (u.place) {
        case Place::data: return set(e, msg::explain_in_data, u.span, {unknown, u.what, u.where});
        case Place::parameters: return set(e, msg::explain_in_parameters, u.span, {unknown, u.what, u.where});
        case Place::before_sections: return set(e, msg::explain_before_sections, u.span, {u.what, u.where});
        case Place::initialization: return set(e, msg::explain_in_initialization, u.span, {u.what, u.where});
        case Place::runtime: return set(e, msg::explain_in_runtime, u.span, {u.what, u.where});
        default: return set(e, msg::explain_unexpected, u.span, {u.what, u.where});
    }
}

struct ExplainerRow {
    std::string_view name;
    std::string_view recognises;
    Explainer explain;
};

// The explainers in the order of their priority: the first that recognises
// the text explains it. A row stands before every row whose text it could
// also take and names better: the character before the word it starts, a
// keyword run together with a name before a suggestion for the whole word,
// the forms of a declaration before the generic bounds list, a suggestion
// before the hint to indent the line; the explanation by the place alone
// takes everything.
constexpr ExplainerRow explainers[] = {
    {"non_ascii", "a character that is not ASCII, echoed with its code point", non_ascii},
    {"unprintable", "a byte that is not printable", unprintable},
    {"glued_keyword", "a declaration keyword run together with the letters after it", glued_keyword},
    {"function_case", "FUNCTION or FUNCTION_DECLARATION first on a line, in another case", function_case},
    {"function_blank", "a blank between a typed FUNCTION's name and its '('", function_blank},
    {"random_effect", "a word of the random-effects models", random_effect},
    {"calcs_marker_indent", "a calculation-block opener or closer off its one blank or tab", calcs_marker_indent},
    {"last_line", "a line of code or a setting on the last line, without its line end", last_line},
    {"spaced_header", "a section header written as words with blanks between, alone on its line", spaced_header},
    {"runtime_tab", "a RUNTIME_SECTION setting with a tab before or after it", runtime_tab},
    {"no_return_type", "the '(' of a FUNCTION that has a name but no return type", no_return_type},
    {"open_head", "a FUNCTION line whose '(' is not closed on its line", open_head},
    {"bounds_list", "a '(' after a declared name: a blank before or in the list, or no ')'", bounds_list},
    {"declared_arguments", "a name whose bounds fit none of its keyword's forms", declared_arguments},
    {"code_in_initialization", "a code line among the entries: the missing PROCEDURE_SECTION header",
     code_in_initialization},
    {"initial_equals", "a '=' between a name and its value in INITIALIZATION_SECTION", initial_equals},
    {"paren_in_arguments", "a '(' where the declared object's name belongs", paren_in_arguments},
    {"other_section_keyword", "a keyword of the other declaration section", other_section_keyword},
    {"unknown_keyword", "a keyword that templates in use hold and tplc does not know", unknown_keyword},
    {"suggestion", "a word close to a section header, a keyword or setting of the place, or FUNCTION", suggestion},
    {"unknown_header", "a word ending in _SECTION that is no header", unknown_header},
    {"code_among_declarations", "a code line among the declarations: the missing header", code_among_declarations},
    {"declaration_in_code", "a declaration keyword first on a line where code lines are copied", declaration_in_code},
    {"code_indent", "a code line without the indentation of its section", code_line_indent},
    {"arguments_start", "text where a declaration's arguments begin", arguments_start},
    {"by_place", "anything else, by the place where it stands", by_place},
};

}  // namespace

Explanation explain_unrecognised(const base::Translation& t, Place place, const SourceLine& line,
                                 std::string_view character) {
    std::string_view text = line.shown;
    size_t caret = line.caret;
    std::string_view word = line.found ? word_at(text, caret) : character.substr(0, 1);
    if (word.empty()) word = character.substr(0, 1);
    bool first_on_line =
        line.found && !line.cut_before && text.substr(0, caret).find_first_not_of(" \t") == std::string_view::npos;
    Unrecognised u{t,    place, line, character, text, caret, word, word.size(), where_in(t, place, line.section),
                   quoted(word), first_on_line, code_indent(place)};
    Explanation e;
    for (const ExplainerRow& row : explainers)
        if (row.explain(u, e)) return e;
    return e;
}
}  // namespace diagnostics
