// Definition and references. A name in a code line, a bounds list or an
// initial value leads to its declaration, a call of a FUNCTION to the
// FUNCTION line; the references of either are every word that spells it
// outside comments and literals.
#include "lsp/features.h"
#include "lsp/outline.h"

namespace lsp {
namespace {

// What a word names: where it is declared.
struct Declared {
    std::string_view name;
    Place place;
};

std::optional<Declared> declared_at(const Document& document, Place place) {
    std::size_t offset = document.line_start(place.line) + place.column;
    const Word* word = word_at(document.words(), offset);
    if (!word) return std::nullopt;
    std::string_view name = std::string_view(document.text()).substr(word->offset, word->length);
    const tplc::Outline& outline = document.analysis().outline;
    if (const tplc::Declaration* d = declaration_named(outline, name))
        return Declared{d->name, {line_index(d->line), column_index(d->column)}};
    if (const tplc::Function* f = function_named(outline, name))
        return Declared{f->name, {line_index(f->line), column_index(f->column)}};
    return std::nullopt;
}

}  // namespace

json definition(const Document& document, Place place, Encoding encoding) {
    std::optional<Declared> declared = declared_at(document, place);
    if (!declared) return nullptr;
    return location_json(document, declared->place, declared->name.size(), encoding);
}

json references(const Document& document, Place place, bool include_declaration, Encoding encoding) {
    std::optional<Declared> declared = declared_at(document, place);
    if (!declared) return nullptr;
    json locations = json::array();
    std::string_view text = document.text();
    for (const Word& w : document.words()) {
        if (text.substr(w.offset, w.length) != declared->name) continue;
        Place at{w.line, w.offset - document.line_start(w.line)};
        bool is_declaration = at.line == declared->place.line && at.column == declared->place.column;
        if (is_declaration && !include_declaration) continue;
        locations.push_back(location_json(document, at, w.length, encoding));
    }
    return locations;
}

}  // namespace lsp
