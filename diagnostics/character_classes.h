// The characters of the argument rules' names, bounds and values, as the
// explanations test them: the same classes as the rule file's {name},
// {int_exp} and {num_exp} (a unit test holds them to those definitions).
#pragma once

#include "base/characters.h"

#include <algorithm>
#include <string_view>

namespace diagnostics {

// A character that may start a name: a letter or '_'.
constexpr bool name_start_character(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// A character of an integer bound or phase: letters, digits, '_' and + - * /.
constexpr bool integer_character(char c) {
    return base::is_word(c) || c == '+' || c == '-' || c == '*' || c == '/';
}

// A character of a value or a real bound: letters, digits, '_' and + - * and '.'.
constexpr bool number_character(char c) {
    return base::is_word(c) || c == '+' || c == '-' || c == '*' || c == '.';
}

// The text is one or more characters of the class.
inline bool all_of(std::string_view text, bool (*allowed)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), allowed);
}

// The length of the name that starts at the index, as the argument rules
// read one: letters and '_', then an optional "->", then letters, digits
// and '_'; 0 where no name starts there.
inline size_t name_length(std::string_view text, size_t at) {
    size_t end = at;
    while (end < text.size() && name_start_character(text[end])) ++end;
    if (end == at) return 0;
    if (text.substr(end, 2) == "->") end += 2;
    return base::word_end(text, end) - at;
}

}  // namespace diagnostics
