// Semantic tokens: every word that spells a declared name, as what it
// names: a data object (read-only in the calculations), a parameter or a
// FUNCTION, its declaration marked. Editors colour them apart, which a
// grammar of the words alone cannot.
#include "lsp/features.h"
#include "lsp/names.h"

namespace lsp {
namespace {

// The legend's rows, in the order the tokens number them.
enum TokenType { type_variable, type_parameter, type_function };
enum TokenModifier { modifier_declaration = 1, modifier_readonly = 2 };

}  // namespace

json semantic_tokens_legend() {
    return {{"tokenTypes", {"variable", "parameter", "function"}}, {"tokenModifiers", {"declaration", "readonly"}}};
}

JsonText semantic_tokens(const Document& document, Encoding encoding) {
    std::unordered_map<std::string_view, Declared> names = declared_names(document.analysis().outline);
    std::string_view text = document.text();
    // Five numbers a token: written as text, since a large template has
    // hundreds of thousands.
    JsonText data;
    data += "{\"data\":[";
    bool first = true;
    auto add = [&](long long number) {
        if (!first) data += ",";
        first = false;
        data += std::to_string(number);
    };
    long long last_line = 0, last_character = 0;
    for (const Word& w : document.words()) {
        auto it = names.find(text.substr(w.offset, w.length));
        if (it == names.end()) continue;
        const Declared& declared = it->second;
        Place at = document.place_at(w.offset);
        bool declaration = declared.place.line == at.line && declared.place.column == at.column;
        int type = declared.kind == NameKind::function    ? type_function
                   : declared.kind == NameKind::parameter ? type_parameter
                                                          : type_variable;
        int modifiers = (declaration ? modifier_declaration : 0) | (declared.kind == NameKind::data ? modifier_readonly : 0);
        Position p = document.position_of(at, encoding);
        // A name is of word bytes alone: its length is the same in every unit.
        add(p.line - last_line);
        add(p.line == last_line ? p.character - last_character : p.character);
        add(static_cast<long long>(w.length));
        add(type);
        add(modifiers);
        last_line = p.line;
        last_character = p.character;
    }
    data += "]}";
    return data;
}

}  // namespace lsp
