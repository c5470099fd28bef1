// -gnu_errors: every error and warning in the form that compilers and
// editors use, NAME.tpl:LINE:COLUMN: error: TEXT, with the template line
// and a caret under the column. The same rendering gives the messages'
// records their place, word and texts.
#pragma once

#include "base/translation.h"

#include <string>
#include <string_view>

namespace diagnostics {

// Routes the translation's messages through the rendering.
void install(base::Translation& t);

// The bytes as they may be shown on a terminal: valid UTF-8 and tabs as
// they are, every other control byte (C0, DEL, C1) and every byte that is
// no part of valid UTF-8 as '?'.
std::string shown_safely(std::string_view bytes);

// The length of the UTF-8 character that starts the bytes, with its code
// point in *code, or 0 where they hold none (an invalid or overlong
// sequence, a surrogate, or a C1 control, which a terminal would obey).
size_t utf8_length(std::string_view bytes, unsigned* code = nullptr);
// The same without the refusal of C1 controls: the length of the UTF-8
// sequence that starts the bytes, or 0 for an invalid or overlong one or a
// surrogate. The editor server counts columns by it.
size_t utf8_sequence(std::string_view bytes, unsigned* code = nullptr);

}  // namespace diagnostics
