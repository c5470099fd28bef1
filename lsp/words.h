// The words of a template that can name a declaration or a FUNCTION: the
// identifiers outside comments, string literals and character literals,
// in the order of the text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace lsp {

struct Word {
    std::size_t offset = 0;  // byte offset in the text
    std::size_t length = 0;
    std::size_t line = 0;    // 0-based
};

// A comment or a literal: the bytes from `begin` to `end`; `to_line_end`
// where it runs to the end of its line (a line comment, an unclosed
// literal), so that a cursor at that end is still inside it.
struct Quiet {
    std::size_t begin = 0, end = 0;
    bool to_line_end = false;
};

// The words of a text and, when asked, its comments and literals.
std::vector<Word> words_of(std::string_view text, std::vector<Quiet>* quiet = nullptr);

// Whether a cursor at the byte offset stands inside a comment or literal.
bool inside_quiet(const std::vector<Quiet>& quiet, std::size_t offset);

// The word that holds the byte offset, or that ends just before it (a
// cursor at the end of a name is on it); null if none.
const Word* word_at(const std::vector<Word>& words, std::size_t offset);

}  // namespace lsp
