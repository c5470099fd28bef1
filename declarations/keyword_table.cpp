#include "declarations/keyword_table.h"

#include "base/line_directives.h"
#include "base/output.h"
#include "base/report.h"

#include <iterator>

namespace declarations {
namespace {

#define TPLC_KEYWORD_ROW(keyword, class_text, argument_state, effect) \
    {#keyword, class_text, ArgumentState::argument_state, Effect::effect},
constexpr Keyword data_rows[] = {TPLC_DATA_KEYWORDS(TPLC_KEYWORD_ROW)};
constexpr Keyword parameter_rows[] = {TPLC_PARAMETER_KEYWORDS(TPLC_KEYWORD_ROW)};
#undef TPLC_KEYWORD_ROW

// What the object of a row holds, by the class it is written as: the
// adstring classes hold text, the vector, matrix and array classes (of any
// element type and dimension) arrays, the others one number.
base::Shape shape_of(const Keyword& row) {
    std::string_view name = row.class_text;
    if (name.find("adstring") != std::string_view::npos) return base::Shape::text;
    for (std::string_view shape : {"vector", "matrix", "array"})
        if (name.find(shape) != std::string_view::npos) return base::Shape::array;
    return base::Shape::number;
}

// The keyword's action: the setting of its row, then its class text.
ArgumentState declare_row(base::Translation& t, const Keyword& row) {
    base::DeclarationState& s = t.declarations;
    s.declared_keyword = row.keyword;
    if (base::advising(t)) {
        base::TokenPlace keyword = base::token_place(t);
        s.keyword_offset = keyword.offset;
        s.keyword_end = keyword.offset + static_cast<long long>(keyword.text.size());
        s.keyword_line = t.line();
        s.argument_glued = false;
    }
    switch (row.effect) {
        case Effect::single_instance:
            if (s.objective_function_count++ != 0) base::refuse(t, msg::second_objective, t.line());
            break;
        case Effect::dll_double: s.dll_argument_type = "double *"; break;
        case Effect::dll_char: s.dll_argument_type = "char **"; break;
        case Effect::splus: s.splus = true; break;
        case Effect::mark:
        case Effect::none: break;
    }
    // The member line that the argument rule completes begins here.
    base::user_out(t.streams.header, t.line(), row.class_text);
    if (t.outline.follows_declarations()) {
        // Told alone, the record of a declaration that an error stopped
        // before its name goes when the next begins.
        if (!t.outline.wanted) t.outline.declarations.clear();
        base::OutlineDeclaration d;
        d.keyword = row.keyword;
        d.class_text = row.class_text;
        d.parameter = t.sections.parameter_section_seen;
        d.shape = shape_of(row);
        d.line = t.line();
        t.outline.declarations.push_back(std::move(d));
    }
    if (row.effect == Effect::mark) s.initialization_mark = true;
    return row.argument_state;
}

}  // namespace

ArgumentState declare(base::Translation& t, DataKeyword row) { return declare_row(t, data_rows[static_cast<int>(row)]); }
ArgumentState declare(base::Translation& t, ParameterKeyword row) {
    return declare_row(t, parameter_rows[static_cast<int>(row)]);
}

KeywordRows data_keywords() { return {std::begin(data_rows), std::end(data_rows)}; }
KeywordRows parameter_keywords() { return {std::begin(parameter_rows), std::end(parameter_rows)}; }

std::string_view objective_keyword() {
    for (const Keyword& row : parameter_rows)
        if (row.effect == Effect::single_instance) return row.keyword;
    return {};
}

const Keyword* find_keyword(KeywordRows rows, std::string_view keyword) {
    for (const Keyword* row = rows.begin; row != rows.end; ++row)
        if (row->keyword == keyword) return row;
    return nullptr;
}

}  // namespace declarations
