/*
 * Answers each question by walking one of the outline's lists from the front. Outline lines and
 * columns count from 1 and the callers' from 0, so places are shifted by one before they are
 * compared.
 */
#include "lsp/outline.h"

#include "base/characters.h"

namespace lsp {

const tplc::Section* section_at(const tplc::Outline& outline, std::size_t line) {
    long long number = static_cast<long long>(line) + 1;
    const tplc::Section* found = nullptr;
    // The walk does not stop at a match, so where two sections share a line the later one in the
    // list wins.
    for (const tplc::Section& section : outline.sections)
        if (section.first_line <= number && number <= section.last_line) found = &section;
    return found;
}

const tplc::Declaration* declaration_named(const tplc::Outline& outline, std::string_view name) {
    for (const tplc::Declaration& d : outline.declarations)
        if (d.name == name) return &d;
    return nullptr;
}

const tplc::Function* function_named(const tplc::Outline& outline, std::string_view name) {
    for (const tplc::Function& f : outline.functions)
        if (f.name == name) return &f;
    return nullptr;
}

const tplc::Section* section_headed_at(const tplc::Outline& outline, std::size_t line, std::size_t column) {
    for (const tplc::Section& section : outline.sections)
        if (line_index(section.first_line) == line && column_index(section.column) == column) return &section;
    return nullptr;
}

HeaderWord header_word(const tplc::Section& section, std::string_view line_text) {
    HeaderWord word{line_index(section.first_line), column_index(section.column), 0};
    // A column at or past the line's end leaves the length 0; a word from byte 2 with its end at
    // 14 gives 12.
    if (word.column < line_text.size()) word.length = base::word_end(line_text, word.column) - word.column;
    return word;
}

}  // namespace lsp
