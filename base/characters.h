// The bytes of a word: letters, digits and '_'. The lexer of copied code,
// the text helpers and the diagnostics all take words by this one test.
#pragma once

namespace base {

constexpr bool is_word(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace base
