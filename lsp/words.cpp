#include "lsp/words.h"

#include "base/characters.h"

#include <algorithm>
#include <string>

namespace lsp {
namespace {

bool starts_name(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// A raw string literal's prefix: R, with an encoding before it.
bool raw_prefix(std::string_view word) {
    return word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
}

// The end of the raw string literal whose '"' stands at `quote`: after the
// ")delimiter\"" that closes it, or, with `closed` false, the text's end
// (it may run over many lines). npos where no '(' opens it, the delimiter
// being at most 16 bytes of no blank, backslash or parenthesis.
std::size_t raw_string_end(std::string_view text, std::size_t quote, bool& closed) {
    std::size_t open = text.find_first_of("()\\ \t\n\"", quote + 1);
    if (open == std::string_view::npos || text[open] != '(' || open - quote - 1 > 16) return std::string_view::npos;
    std::string close = ")" + std::string(text.substr(quote + 1, open - quote - 1)) + "\"";
    std::size_t at = text.find(close, open + 1);
    closed = at != std::string_view::npos;
    return closed ? at + close.size() : text.size();
}

}  // namespace

Words words_of(std::string_view text, Quiets* quiet) {
    Words words;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto note = [&](std::size_t begin, bool to_line_end) {
        if (quiet) quiet->push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(i), to_line_end});
    };
    while (i < n) {
        char c = text[i];
        std::size_t begin = i;
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
            note(begin, true);
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            i += 2;
            while (i < n && !(text[i] == '*' && i + 1 < n && text[i + 1] == '/')) ++i;
            bool closed = i < n;
            i = std::min(n, i + 2);
            note(begin, !closed);
        } else if (c == '"' || c == '\'') {
            // A literal ends at its closing quote or, unclosed, at the line end.
            ++i;
            while (i < n && text[i] != c && text[i] != '\n') i += text[i] == '\\' && i + 1 < n && text[i + 1] != '\n' ? 2 : 1;
            bool closed = i < n && text[i] == c;
            if (closed) ++i;
            note(begin, !closed);
        } else if (c >= '0' && c <= '9') {
            // A number with its suffixes and exponent: 1e5, 0x1F, 2.5L.
            while (i < n && (base::is_word(text[i]) || text[i] == '.')) ++i;
        } else if (starts_name(c)) {
            i = base::word_end(text, i);
            bool closed = false;
            std::size_t raw = i < n && text[i] == '"' && raw_prefix(text.substr(begin, i - begin))
                                  ? raw_string_end(text, i, closed)
                                  : std::string_view::npos;
            if (raw != std::string_view::npos) {
                i = raw;
                note(begin, !closed);
                continue;
            }
            words.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(i - begin)});
        } else {
            ++i;
        }
    }
    return words;
}

bool inside_quiet(const Quiets& quiet, std::size_t offset) {
    // The last comment or literal that begins before the offset.
    auto it = std::lower_bound(quiet.begin(), quiet.end(), offset,
                               [](const Quiet& q, std::size_t at) { return q.begin < at; });
    if (it == quiet.begin()) return false;
    --it;
    return offset < it->end || (offset == it->end && it->to_line_end);
}

const Word* word_at(const Words& words, std::size_t offset) {
    // The first word that ends at or after the offset.
    auto it = std::lower_bound(words.begin(), words.end(), offset,
                               [](const Word& w, std::size_t at) { return std::size_t{w.offset} + w.length < at; });
    if (it == words.end() || it->offset > offset) return nullptr;
    return &*it;
}

}  // namespace lsp
