/*
 * The translator's tables are turned into the views that the generators need: keyword rows,
 * section order, markers and regular expressions. The keyword lists are built on first use and
 * kept, while the other functions read the section and marker rows at each call. Most results are
 * string views into table text, so nothing here copies words except alternation, which builds a
 * new string.
 */
#include "editors/generate/language.h"

#include "declarations/keyword_table.h"

#include <algorithm>

namespace editors {
namespace {

// Only blanks are cut, not tabs; a text of blanks alone gives an empty view.
constexpr std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The keyword rows, expanded here from the table's X-macros: the
// translator's own row arrays live in code the generator does not link.
#define EDITORS_KEYWORD_ROW(keyword, class_text, argument_state, effect)                                  \
    DeclarationKeyword{#keyword, trimmed(class_text),                                                     \
                       &declarations::argument_state_row(declarations::ArgumentState::argument_state),   \
                       declarations::Effect::effect == declarations::Effect::single_instance},

}  // namespace

const std::vector<DeclarationKeyword>& data_keywords() {
    // Built once, at the first call, so references and pointers to the rows stay valid for later
    // callers.
    static const std::vector<DeclarationKeyword> rows = {TPLC_DATA_KEYWORDS(EDITORS_KEYWORD_ROW)};
    return rows;
}

const std::vector<DeclarationKeyword>& parameter_keywords() {
    static const std::vector<DeclarationKeyword> rows = {TPLC_PARAMETER_KEYWORDS(EDITORS_KEYWORD_ROW)};
    return rows;
}

#undef EDITORS_KEYWORD_ROW

std::string_view objective_function_keyword() {
    for (const DeclarationKeyword& row : parameter_keywords())
        if (row.single_instance) return row.keyword;
    // Without a single-instance row the result is empty, not an error.
    return {};
}

Body body_of(sections::Section section) {
    using sections::Lines;
    const sections::SectionRow& row = sections::section_row(section);
    switch (row.lines) {
        case Lines::data_declarations: return Body::data_declarations;
        case Lines::parameter_declarations: return Body::parameter_declarations;
        // Code sections share one line kind in the table; the indent of the row tells whether a
        // tab may start a line as well.
        case Lines::code: return row.indent == sections::Indent::blank ? Body::code_blank : Body::code_blank_or_tab;
        case Lines::initial_values: return Body::initial_values;
        case Lines::runtime_settings: return Body::runtime_settings;
    }
    return Body::code_blank_or_tab;
}

Order order_of(sections::Section section) {
    const sections::SectionRow& row = sections::section_row(section);
    // The values follow the field order of Order. A section is required exactly when its row has a
    // missing entry.
    Order order{{}, {}, false, row.missing.has_value(), sections::once_only(section), sections::spelling_of(section)};
    for (const sections::OrderCheck& check : row.checks) {
        std::vector<sections::Section>* list = nullptr;
        if (check.check == sections::Check::after) list = &order.after;
        if (check.check == sections::Check::before) list = &order.before;
        if (check.check == sections::Check::objective) order.objective = true;
        // An objective check names no list, so the pointer stays null and only the flag is set. A
        // section named by two checks of the same kind is listed once.
        if (list && std::find(list->begin(), list->end(), check.section) == list->end()) list->push_back(check.section);
    }
    return order;
}

std::string_view header_of(sections::Section section) { return sections::section_row(section).header; }

std::vector<std::string_view> headers() {
    std::vector<std::string_view> words;
    for (const sections::SectionRow& row : sections::section_rows) words.push_back(row.header);
    return words;
}

std::vector<std::string_view> longest_first(const std::vector<std::string_view>& words) {
    std::vector<std::string_view> distinct;
    for (std::string_view word : words)
        if (std::find(distinct.begin(), distinct.end(), word) == distinct.end()) distinct.push_back(word);
    // Stability keeps words of equal length in table order, so the generated files do not change
    // from run to run.
    std::stable_sort(distinct.begin(), distinct.end(),
                     [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
    return distinct;
}

std::string alternation(std::vector<std::string_view> words) {
    std::string out;
    // For the words a.b and abcd the result is abcd|a\.b: the longer word first, the dot escaped
    // to match only itself.
    for (std::string_view word : longest_first(words)) {
        if (!out.empty()) out += '|';
        for (char c : word) {
            if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
            out += c;
        }
    }
    return out;
}

const sections::MarkerRow& marker_row(sections::Marker marker) {
    // The marker's value is the index, so marker_rows must stand in the order of the enumeration.
    return sections::marker_rows[static_cast<int>(marker)];
}

std::vector<std::string_view> marker_words(std::initializer_list<sections::Marker> rows) {
    std::vector<std::string_view> words;
    for (sections::Marker id : rows) {
        std::string_view word = marker_row(id).marker;
        // Different rows may hold the same marker word; it is kept at its first place.
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
    }
    return words;
}

std::vector<std::string_view> block_openers() {
    using sections::Marker;
    return marker_words({Marker::local_calculations, Marker::local_calcs, Marker::loc_calculations, Marker::loc_calcs});
}

std::vector<std::string_view> block_closers() {
    return marker_words({sections::Marker::end_calcs, sections::Marker::end_calculations});
}

}  // namespace editors
