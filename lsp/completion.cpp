// Completion. At the start of a line: the section headers, and FUNCTION
// where it opens a function. As the
// first word of a line in a declaration section: the keywords of that
// section. Elsewhere inside a section (code lines, bounds lists, initial
// values): the declared names and FUNCTIONs; inside a declaration section
// only the names declared above the line, which alone its bounds can use.
// Nothing inside comments and literals. Candidates are those that start
// with the word before the cursor.
#include "lsp/features.h"
#include "lsp/keywords.h"
#include "lsp/outline.h"

#include "base/characters.h"
#include "sections/section_table.h"

#include <set>

namespace lsp {
namespace {

// The protocol's completion item kinds used here.
constexpr int item_function = 3;
constexpr int item_variable = 6;
constexpr int item_module = 9;
constexpr int item_keyword = 14;

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

json item(std::string_view label, int kind, std::string detail, std::string documentation) {
    json i = {{"label", label}, {"kind", kind}};
    if (!detail.empty()) i["detail"] = std::move(detail);
    if (!documentation.empty()) i["documentation"] = {{"kind", "markdown"}, {"value", std::move(documentation)}};
    return i;
}

// Whether a FUNCTION line at the line opens a function: the section's row
// says so once PROCEDURE_SECTION has been read.
bool function_opens_here(const tplc::Outline& outline, const tplc::Section& section, std::size_t line) {
    if (sections::section_row(identity_of(section)).function != sections::FunctionLines::after_procedure) return false;
    for (const tplc::Section& s : outline.sections)
        if (identity_of(s) == sections::Section::procedure && s.first_line <= static_cast<long long>(line) + 1) return true;
    return false;
}

}  // namespace

json completion(const Document& document, Place place, Encoding /*encoding*/) {
    std::string_view line = document.line(place.line);
    std::size_t start = place.column;
    while (start > 0 && base::is_word(line[start - 1])) --start;
    std::string_view prefix = line.substr(start, place.column - start);
    std::string_view before = line.substr(0, start);
    bool blank_before = before.find_first_not_of(" \t") == std::string_view::npos;

    const tplc::Outline& outline = document.analysis().outline;
    const tplc::Section* section = section_at(outline, place.line);
    json items = json::array();
    auto answer = [&] { return json{{"isIncomplete", false}, {"items", std::move(items)}}; };
    if (document.inside_comment_or_literal({place.line, start})) return answer();
    if (start == 0) {
        for (const sections::SectionRow& row : sections::section_rows)
            if (starts_with(row.header, prefix))
                items.push_back(item(row.header, item_module, "section", std::string(row.purpose)));
        if (section && function_opens_here(outline, *section, place.line) && starts_with("FUNCTION", prefix))
            items.push_back(item("FUNCTION", item_keyword, "a member function of model_parameters", ""));
    }
    if (!section) return answer();
    declarations::KeywordRows rows = keyword_rows_of(*section);
    bool declarations = rows.begin != rows.end;
    if (blank_before && declarations) {
        for (const declarations::Keyword* row = rows.begin; row != rows.end; ++row)
            if (starts_with(row->keyword, prefix))
                items.push_back(item(row->keyword, item_keyword, std::string(class_of(*row)),
                                     keyword_markdown(*row, section->header)));
        return answer();
    }
    if (start == 0) return answer();
    long long line_number = static_cast<long long>(place.line) + 1;
    std::set<std::string_view> seen;
    for (const tplc::Declaration& d : outline.declarations)
        if ((!declarations || d.line < line_number) && starts_with(d.name, prefix) && seen.insert(d.name).second)
            items.push_back(item(d.name, item_variable, d.keyword, ""));
    if (declarations) return answer();
    for (const tplc::Function& f : outline.functions)
        if (starts_with(f.name, prefix) && seen.insert(f.name).second)
            items.push_back(item(f.name, item_function, f.return_type.empty() ? f.head : f.return_type + " " + f.head, ""));
    return answer();
}

}  // namespace lsp
