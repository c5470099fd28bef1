/*
 * Picks a keyword table by the section's identity, finds a row in it by keyword, and renders a row
 * as Markdown. The Markdown joins the row's trimmed class with its argument state, which supplies
 * what is read and the forms.
 */
#include "lsp/keywords.h"

#include "lsp/outline.h"

namespace lsp {

declarations::KeywordRows keyword_rows_of(const tplc::Section& section) {
    switch (identity_of(section)) {
        case sections::Section::data: return declarations::data_keywords();
        case sections::Section::parameter: return declarations::parameter_keywords();
        default: return {nullptr, nullptr};
    }
}

const declarations::Keyword* keyword_in(const tplc::Section& section, std::string_view keyword) {
    return declarations::find_keyword(keyword_rows_of(section), keyword);
}

// Trims spaces only, not tabs: "  int " gives "int", and a text of nothing but spaces gives an
// empty view. The result is a view and owns nothing.
std::string_view class_of(const declarations::Keyword& row) {
    std::string_view text = row.class_text;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string keyword_markdown(const declarations::Keyword& row, std::string_view header) {
    const declarations::ArgumentStateRow& state = declarations::argument_state_row(row.argument_state);
    std::string text = "`" + std::string(row.keyword) + "` (" + std::string(header) + "): class `" + std::string(class_of(row)) +
                       "`, reads " + std::string(state.reads) + "\n\nForms:\n";
    for (std::string_view form : state.forms) text += "- `" + std::string(row.keyword) + " " + std::string(form) + "`\n";
    return text;
}

}  // namespace lsp
