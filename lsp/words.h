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

std::vector<Word> words_of(std::string_view text);

// The word that holds the byte offset, or that ends just before it (a
// cursor at the end of a name is on it); null if none.
const Word* word_at(const std::vector<Word>& words, std::size_t offset);

}  // namespace lsp
