// Hovers: on a declared name or a use of it, its keyword with the member
// line of NAME.htp and the allocation call of NAME.cpp that the
// translation wrote; on a FUNCTION name, its head; on a declaration
// keyword, its class and argument forms; on a section header, what the
// section is for.
#include "lsp/features.h"
#include "lsp/keywords.h"
#include "lsp/outline.h"

#include "sections/section_table.h"

namespace lsp {
namespace {

json markdown_hover(std::string text, json range) {
    return {{"contents", {{"kind", "markdown"}, {"value", std::move(text)}}}, {"range", std::move(range)}};
}

std::string code_block(std::string_view code) { return "```cpp\n" + std::string(code) + "\n```\n"; }

std::string declaration_markdown(const tplc::Declaration& d, const std::string& base) {
    std::string text = "`" + d.keyword + " " + d.name + (d.bounds.empty() ? "" : "(" + d.bounds + ")") + "` in " +
                       d.section + "\n\n" + base + ".htp:\n" + code_block(d.member);
    if (!d.allocation.empty()) text += "\n" + base + ".cpp:\n" + code_block(d.allocation);
    return text;
}

std::string function_markdown(const tplc::Function& f) {
    // The void form is written without its return type.
    bool typed = f.head.find('(') != std::string::npos && !f.return_type.empty();
    return code_block("FUNCTION " + (typed ? f.return_type + " " : "") + f.head) +
           "\nthe member function model_parameters::" + f.name + "\n";
}

}  // namespace

json hover(const Document& document, Place place, Encoding encoding) {
    std::size_t offset = document.line_start(place.line) + place.column;
    const Word* word = word_at(document.words(), offset);
    if (!word) return nullptr;
    std::string_view text = std::string_view(document.text()).substr(word->offset, word->length);
    Place begin = document.place_at(word->offset);
    json range = word_range(document, begin, word->length, encoding);
    const tplc::Outline& outline = document.analysis().outline;

    if (const sections::SectionRow* row = sections::section_of(text))
        if (begin.column == 0 || section_headed_at(outline, begin.line, begin.column))
            return markdown_hover("`" + std::string(row->header) + "`: " + std::string(row->purpose), range);

    if (const tplc::Section* section = section_at(outline, begin.line)) {
        // The first word of a declaration line is its keyword.
        std::string_view line = document.line(begin.line);
        bool first_word = line.find_first_not_of(" \t") == begin.column;
        if (first_word)
            if (const declarations::Keyword* row = keyword_in(*section, text))
                return markdown_hover(keyword_markdown(*row, section->header), range);
    }
    if (const tplc::Declaration* d = declaration_named(outline, text))
        return markdown_hover(declaration_markdown(*d, document.base()), range);
    if (const tplc::Function* f = function_named(outline, text)) return markdown_hover(function_markdown(*f), range);
    return nullptr;
}

}  // namespace lsp
