/*
 * Resolves a place or a name to what the outline declares, and finds the words that spell a name.
 * A place becomes a byte offset, then a word, then a name, looked up among the declarations before
 * the functions. The map of all names keeps the same order, so both agree on a name declared
 * twice.
 */
#include "lsp/names.h"

#include "lsp/outline.h"

namespace lsp {

namespace {

Declared declared_by(const tplc::Declaration& d) {
    NameKind kind = identity_of(d) == sections::Section::parameter ? NameKind::parameter : NameKind::data;
    return {d.name, {line_index(d.line), column_index(d.column)}, kind};
}

Declared declared_by(const tplc::Function& f) {
    return {f.name, {line_index(f.line), column_index(f.column)}, NameKind::function};
}

}  // namespace

std::optional<Declared> declared_named(const Document& document, std::string_view name) {
    const tplc::Outline& outline = document.analysis().outline;
    if (const tplc::Declaration* d = declaration_named(outline, name)) return declared_by(*d);
    if (const tplc::Function* f = function_named(outline, name)) return declared_by(*f);
    return std::nullopt;
}

std::optional<Declared> declared_at(const Document& document, Place place) {
    // The column counts bytes, so it adds straight to the line's start: a line starting at 40 and
    // column 5 give offset 45.
    std::size_t offset = document.line_start(place.line) + place.column;
    const Word* word = word_at(document.words(), offset);
    if (!word) return std::nullopt;
    return declared_named(document, std::string_view(document.text()).substr(word->offset, word->length));
}

std::vector<Place> uses_of(const Document& document, std::string_view name) {
    std::vector<Place> places;
    std::string_view text = document.text();
    for (const Word& w : document.words())
        if (text.substr(w.offset, w.length) == name) places.push_back(document.place_at(w.offset));
    return places;
}

std::unordered_map<std::string_view, Declared> declared_names(const tplc::Outline& outline) {
    std::unordered_map<std::string_view, Declared> names;
    names.reserve(outline.declarations.size() + outline.functions.size());
    // emplace leaves an existing key alone, so the first declaration wins and a function never
    // replaces a declaration of its name.
    for (const tplc::Declaration& d : outline.declarations) names.emplace(d.name, declared_by(d));
    for (const tplc::Function& f : outline.functions) names.emplace(f.name, declared_by(f));
    return names;
}

}  // namespace lsp
