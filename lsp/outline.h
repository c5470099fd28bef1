// Questions on a translation's outline that several features ask: the
// section a line lies in, and what a name declares.
#pragma once

#include "api/translation.h"
#include "sections/section_table.h"

#include <cstddef>
#include <string_view>

namespace lsp {

// The section holding a 0-based line, or null before the first header.
const tplc::Section* section_at(const tplc::Outline& outline, std::size_t line);

// The first declaration or FUNCTION of a name, or null.
const tplc::Declaration* declaration_named(const tplc::Outline& outline, std::string_view name);
const tplc::Function* function_named(const tplc::Outline& outline, std::string_view name);

// The section of the section table that an outline section opens.
inline sections::Section identity_of(const tplc::Section& section) {
    return static_cast<sections::Section>(section.row);
}

// The section whose header word starts at a 0-based place, or null.
const tplc::Section* section_headed_at(const tplc::Outline& outline, std::size_t line, std::size_t column);

// The section of a declaration: DATA_SECTION or PARAMETER_SECTION.
inline sections::Section identity_of(const tplc::Declaration& declaration) {
    return static_cast<sections::Section>(declaration.section_row);
}

// Where a section's header word stands: its place and its length in bytes.
struct HeaderWord {
    std::size_t line = 0, column = 0, length = 0;
};
HeaderWord header_word(const tplc::Section& section, std::string_view line_text);

// The 0-based line of a 1-based outline line (line 0, no place, gives 0).
inline std::size_t line_index(long long line) { return line > 0 ? static_cast<std::size_t>(line - 1) : 0; }
// The 0-based byte column of a 1-based outline column.
inline std::size_t column_index(long long column) { return column > 0 ? static_cast<std::size_t>(column - 1) : 0; }

}  // namespace lsp
