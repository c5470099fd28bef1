// The editor files and the language reference, each returned as the text
// of the whole file.
#pragma once

#include <string>

namespace editors {

// The manual page of the template language (groff man macros, with a
// table for tbl); the version goes into its title line.
std::string manual_page(const std::string& version);

// The TextMate grammar, scope source.tpl, as JSON.
std::string textmate_grammar();

// The Vim syntax file for filetype tpl.
std::string vim_syntax();

}  // namespace editors
