// What the words of a document name: the declaration or FUNCTION a word
// spells, and every word that spells it (outside comments and literals).
// Definition, references, highlights, rename and the semantic tokens ask
// these questions.
#pragma once

#include "lsp/documents.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lsp {

// What a declared name is.
enum class NameKind { data, parameter, function };

// A name the template declares, and where: the place of its name.
struct Declared {
    std::string_view name;
    Place place;
    NameKind kind = NameKind::data;
};

// The declaration or FUNCTION that the word at a place spells, or nothing.
std::optional<Declared> declared_at(const Document& document, Place place);
// The declaration or FUNCTION of a name, or nothing.
std::optional<Declared> declared_named(const Document& document, std::string_view name);

// The places of every word that spells the name, in the order of the text.
std::vector<Place> uses_of(const Document& document, std::string_view name);

// Every declared name of the outline, where and what it is; the first
// declaration of a name counts, as in declared_named.
std::unordered_map<std::string_view, Declared> declared_names(const tplc::Outline& outline);

}  // namespace lsp
