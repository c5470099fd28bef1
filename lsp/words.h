// The words of a template that can name a declaration or a FUNCTION: the
// identifiers outside comments, string literals and character literals,
// in the order of the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

namespace lsp {

// A word of a text: its byte offset and length. A message, and so a text,
// is at most 64 MiB: 32 bits hold both. Its line is the text's to tell.
struct Word {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The words of a text, in blocks: a large text's words are never copied
// to a larger block as they are found.
using Words = std::deque<Word>;

// A comment or a literal: the bytes from `begin` to `end`; `to_line_end`
// where it runs to the end of its line (a line comment, an unclosed
// literal), so that a cursor at that end is still inside it.
struct Quiet {
    std::uint32_t begin = 0, end = 0;
    bool to_line_end = false;
};
using Quiets = std::deque<Quiet>;

// The words of a text and, when asked, its comments and literals.
Words words_of(std::string_view text, Quiets* quiet = nullptr);

// Whether a cursor at the byte offset stands inside a comment or literal.
bool inside_quiet(const Quiets& quiet, std::size_t offset);

// The word that holds the byte offset, or that ends just before it (a
// cursor at the end of a name is on it); null if none.
const Word* word_at(const Words& words, std::size_t offset);

}  // namespace lsp
