// Questions on a translation's outline that several features ask: the
// section a line lies in, and what a name declares.
#pragma once

#include "api/translation.h"

#include <cstddef>
#include <string_view>

namespace lsp {

// The section holding a 0-based line, or null before the first header.
const tplc::Section* section_at(const tplc::Outline& outline, std::size_t line);

// The first declaration or FUNCTION of a name, or null.
const tplc::Declaration* declaration_named(const tplc::Outline& outline, std::string_view name);
const tplc::Function* function_named(const tplc::Outline& outline, std::string_view name);

// The declaration sections, whose lines start with a declaration keyword.
bool is_data_section(const tplc::Section& section);
bool is_parameter_section(const tplc::Section& section);

// The 0-based line of a 1-based outline line (line 0, no place, gives 0).
inline std::size_t line_index(long long line) { return line > 0 ? static_cast<std::size_t>(line - 1) : 0; }
// The 0-based byte column of a 1-based outline column.
inline std::size_t column_index(long long column) { return column > 0 ? static_cast<std::size_t>(column - 1) : 0; }

}  // namespace lsp
