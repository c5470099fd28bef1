// The bytes of a word: letters, digits and '_'. The lexer of copied code,
// the text helpers and the diagnostics all take words by this one test.
#pragma once

#include <cstddef>
#include <string_view>

namespace base {

constexpr bool is_word(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The end of the run of word bytes that starts at `at`; `at` itself when
// none starts there.
inline size_t word_end(std::string_view text, size_t at) {
    while (at < text.size() && is_word(text[at])) ++at;
    return at;
}

}  // namespace base
