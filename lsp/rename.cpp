// Rename of a declared name: its declaration and every word that spells it
// outside comments and literals (code lines, embedded code, bounds and
// initial values, FUNCTION heads and calls). The words of the template
// language (headers, declaration keywords, markers) are never renamed, nor
// renamed to: such a word would be read as what it is. The new name must
// be a name that C++ and the template both take, and must not be declared
// already.
#include "lsp/features.h"
#include "lsp/names.h"

#include "base/characters.h"
#include "declarations/cpp_keywords.h"
#include "declarations/keyword_table.h"
#include "sections/marker_table.h"
#include "sections/section_table.h"

namespace lsp {
namespace {

// The protocol's "request failed": the request was valid, its edit is refused.
constexpr int request_failed = -32803;

bool is_template_word(std::string_view word) {
    if (sections::section_of(word)) return true;
    for (const sections::MarkerRow& row : sections::marker_rows)
        if (!row.marker.empty() && row.marker == word) return true;
    for (std::string_view setting : sections::runtime_settings)
        if (setting == word) return true;
    return declarations::find_keyword(declarations::data_keywords(), word) ||
           declarations::find_keyword(declarations::parameter_keywords(), word);
}

// A C++ identifier: a letter or '_', then letters, digits and '_'.
bool is_name(std::string_view word) {
    if (word.empty() || (word[0] >= '0' && word[0] <= '9')) return false;
    return base::word_end(word, 0) == word.size();
}

// The declared name at the place that may be renamed, or nothing.
std::optional<Declared> renamable_at(const Document& document, Place place) {
    std::optional<Declared> declared = declared_at(document, place);
    if (!declared || is_template_word(declared->name)) return std::nullopt;
    return declared;
}

}  // namespace

json prepare_rename(const Document& document, Place place, Encoding encoding) {
    std::optional<Declared> declared = renamable_at(document, place);
    if (!declared) return nullptr;
    // The range of the word under the cursor, which may be a use.
    std::size_t offset = document.line_start(place.line) + place.column;
    const Word* word = word_at(document.words(), offset);
    Place begin = document.place_at(word->offset);
    return {{"range", word_range(document, begin, word->length, encoding)}, {"placeholder", declared->name}};
}

json rename(const Document& document, Place place, const std::string& new_name, Encoding encoding) {
    std::optional<Declared> declared = renamable_at(document, place);
    if (!declared) throw RpcError{request_failed, "there is no declared name here to rename"};
    if (!is_name(new_name))
        throw RpcError{request_failed, "'" + new_name + "' is not a name: a name is a letter or '_' followed by "
                                                        "letters, digits and '_'"};
    if (declarations::is_cpp_keyword(new_name)) throw RpcError{request_failed, "'" + new_name + "' is a C++ keyword"};
    if (is_template_word(new_name))
        throw RpcError{request_failed, "'" + new_name + "' is a word of the template language"};
    if (new_name != declared->name)
        if (std::optional<Declared> other = declared_named(document, new_name))
            throw RpcError{request_failed, "'" + new_name + "' is declared already, on line " +
                                               std::to_string(document.position_of(other->place, encoding).line + 1)};
    json edits = json::array();
    for (Place at : uses_of(document, declared->name))
        edits.push_back({{"range", word_range(document, at, declared->name.size(), encoding)}, {"newText", new_name}});
    return {{"changes", {{document.uri(), std::move(edits)}}}};
}

}  // namespace lsp
