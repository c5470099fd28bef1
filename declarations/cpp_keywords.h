// The keywords of C++ (up to C++20, with the alternative tokens such as
// 'and'): a declared name that is one of them makes a member line that
// does not compile.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace declarations {

// In sorted order, for the search below.
inline constexpr std::string_view cpp_keywords[] = {
    "alignas",   "alignof",     "and",          "and_eq",        "asm",       "auto",         "bitand",
    "bitor",     "bool",        "break",        "case",          "catch",     "char",         "char16_t",
    "char32_t",  "char8_t",     "class",        "co_await",      "co_return", "co_yield",     "compl",
    "concept",   "const",       "const_cast",   "consteval",     "constexpr", "constinit",    "continue",
    "decltype",  "default",     "delete",       "do",            "double",    "dynamic_cast", "else",
    "enum",      "explicit",    "export",       "extern",        "false",     "float",        "for",
    "friend",    "goto",        "if",           "inline",        "int",       "long",         "mutable",
    "namespace", "new",         "noexcept",     "not",           "not_eq",    "nullptr",      "operator",
    "or",        "or_eq",       "private",      "protected",     "public",    "register",     "reinterpret_cast",
    "requires",  "return",      "short",        "signed",        "sizeof",    "static",       "static_assert",
    "static_cast", "struct",    "switch",       "template",      "this",      "thread_local", "throw",
    "true",      "try",         "typedef",      "typeid",        "typename",  "union",        "unsigned",
    "using",     "virtual",     "void",         "volatile",      "wchar_t",   "while",        "xor",
    "xor_eq",
};

constexpr bool keywords_sorted() {
    for (size_t i = 1; i < std::size(cpp_keywords); ++i)
        if (!(cpp_keywords[i - 1] < cpp_keywords[i])) return false;
    return true;
}
static_assert(keywords_sorted(), "the C++ keywords stand in sorted order");

inline bool is_cpp_keyword(std::string_view name) {
    return std::binary_search(std::begin(cpp_keywords), std::end(cpp_keywords), name);
}

}  // namespace declarations
