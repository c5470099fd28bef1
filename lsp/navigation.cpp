// Definition, references and highlights. A name in a code line, a bounds
// list or an initial value leads to its declaration, a call of a FUNCTION
// to the FUNCTION line; the references of either are every word that
// spells it outside comments and literals, and the highlights the same
// words in the document at hand, the declaration marked as the place that
// gives the name.
#include "lsp/features.h"
#include "lsp/names.h"

namespace lsp {

json definition(const Document& document, Place place, Encoding encoding) {
    std::optional<Declared> declared = declared_at(document, place);
    if (!declared) return nullptr;
    return location_json(document, declared->place, declared->name.size(), encoding);
}

json references(const Document& document, Place place, bool include_declaration, Encoding encoding) {
    std::optional<Declared> declared = declared_at(document, place);
    if (!declared) return nullptr;
    json locations = json::array();
    for (Place at : uses_of(document, declared->name)) {
        bool is_declaration = at.line == declared->place.line && at.column == declared->place.column;
        if (is_declaration && !include_declaration) continue;
        locations.push_back(location_json(document, at, declared->name.size(), encoding));
    }
    return locations;
}

json highlights(const Document& document, Place place, Encoding encoding) {
    std::optional<Declared> declared = declared_at(document, place);
    if (!declared) return nullptr;
    // The protocol's highlight kinds: read for a use, write for the declaration.
    constexpr int kind_read = 2, kind_write = 3;
    json found = json::array();
    for (Place at : uses_of(document, declared->name)) {
        bool is_declaration = at.line == declared->place.line && at.column == declared->place.column;
        found.push_back({{"range", word_range(document, at, declared->name.size(), encoding)},
                         {"kind", is_declaration ? kind_write : kind_read}});
    }
    return found;
}

}  // namespace lsp
