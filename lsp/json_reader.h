// The reader of message bodies. It takes what nlohmann's parser takes and
// gives the same values, but decodes the strings in place in the body, so
// that a message costs its body and its values: the longest string of a
// large message (the text of a didOpen or of a whole-text didChange)
// becomes the body's own buffer rather than a copy of it.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace lsp {

// A string at least this long is taken out of the body after the rest of
// the message is read; a shorter one is copied at once.
constexpr std::size_t body_string_size = std::size_t{1} << 16;

// The body's one JSON value (RFC 8259: no comments, nothing after it but
// blanks up to the end or a NUL byte, a byte order mark before it allowed; strings of valid UTF-8; a
// number that overflows a double refused), or nothing. The body is taken:
// it is left empty. Values nest as deep as the caller allows
// (`too_complex` first); past 256 levels it gives nothing.
std::optional<nlohmann::json> read_json(std::string& body);

}  // namespace lsp
