// Text helpers: the actions take tokens apart with these. Each takes the
// translation and the destination first and returns it. A source of more than 501 characters
// stops the run with "string passed to before_part is too long" and status 1;
// a helper that does not find its character leaves the destination as it
// was, unless its line says otherwise.
#pragma once

#include "base/characters.h"
#include "base/translation.h"

#include <string>
#include <string_view>

namespace text {

using base::Translation;

using base::is_word;

inline constexpr size_t source_limit = 501;

// The characters before the first c; untouched when c is missing or at 0.
std::string& before_part(Translation& t, std::string& dest, std::string_view source, char c);

// The characters before the last c at position 1 or later; untouched when
// there is none.
std::string& before_last_part(Translation& t, std::string& dest, std::string_view source, char c);

// The source from the first c on, c included; untouched when c is missing.
std::string& from_part(Translation& t, std::string& dest, std::string_view source, char c);

// The source after the first c; untouched when c is missing.
std::string& after_part(Translation& t, std::string& dest, std::string_view source, char c);

// The source after the last c (position 0 included); empty when c is missing.
std::string& after_last_part(Translation& t, std::string& dest, std::string_view source, char c);

// The source from its first character that is not a blank (tabs are text);
// empty when there is none.
std::string& strip_leading_blanks(Translation& t, std::string& dest, std::string_view source);

// The source from its first character that is neither blank nor tab; empty
// when there is none.
std::string& strip_leading_white(Translation& t, std::string& dest, std::string_view source);

// The same helpers as views into the source, for the parts that are
// written and not kept: where the string form leaves its destination as it
// was, these return `kept`. The length limit is the same.
namespace views {
std::string_view before_part(Translation& t, std::string_view kept, std::string_view source, char c);
std::string_view before_last_part(Translation& t, std::string_view kept, std::string_view source, char c);
std::string_view from_part(Translation& t, std::string_view kept, std::string_view source, char c);
std::string_view after_part(Translation& t, std::string_view kept, std::string_view source, char c);
std::string_view after_last_part(Translation& t, std::string_view source, char c);
std::string_view strip_leading_blanks(Translation& t, std::string_view source);
std::string_view strip_leading_white(Translation& t, std::string_view source);
}  // namespace views

}  // namespace text
