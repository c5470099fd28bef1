#include "lsp/words.h"

#include "base/characters.h"

#include <algorithm>

namespace lsp {
namespace {

bool starts_name(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

}  // namespace

std::vector<Word> words_of(std::string_view text) {
    std::vector<Word> words;
    std::size_t line = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            i += 2;
            while (i < n && !(text[i] == '*' && i + 1 < n && text[i + 1] == '/')) {
                if (text[i] == '\n') ++line;
                ++i;
            }
            i = std::min(n, i + 2);
        } else if (c == '"' || c == '\'') {
            // A literal ends at its closing quote or, unclosed, at the line end.
            ++i;
            while (i < n && text[i] != c && text[i] != '\n') i += text[i] == '\\' && i + 1 < n && text[i + 1] != '\n' ? 2 : 1;
            if (i < n && text[i] == c) ++i;
        } else if (c >= '0' && c <= '9') {
            // A number with its suffixes and exponent: 1e5, 0x1F, 2.5L.
            while (i < n && (base::is_word(text[i]) || text[i] == '.')) ++i;
        } else if (starts_name(c)) {
            std::size_t begin = i;
            i = base::word_end(text, i);
            words.push_back({begin, i - begin, line});
        } else {
            ++i;
        }
    }
    return words;
}

const Word* word_at(const std::vector<Word>& words, std::size_t offset) {
    // The first word that ends at or after the offset.
    auto it = std::lower_bound(words.begin(), words.end(), offset,
                               [](const Word& w, std::size_t at) { return w.offset + w.length < at; });
    if (it == words.end() || it->offset > offset) return nullptr;
    return &*it;
}

}  // namespace lsp
