// The declaration keywords of a section, as the hovers and the completion
// show them: the keyword's row and the forms of its arguments.
#pragma once

#include "api/translation.h"
#include "declarations/keyword_table.h"

#include <string>
#include <string_view>

namespace lsp {

// The keyword rows of a declaration section; empty for other sections.
declarations::KeywordRows keyword_rows_of(const tplc::Section& section);

// The row of a keyword in a section's rows, or null.
const declarations::Keyword* keyword_in(const tplc::Section& section, std::string_view keyword);

// The class a keyword writes, without the blanks around it.
std::string_view class_of(const declarations::Keyword& row);

// Markdown: the class, what the arguments are and each form they take.
std::string keyword_markdown(const declarations::Keyword& row, std::string_view header);

}  // namespace lsp
