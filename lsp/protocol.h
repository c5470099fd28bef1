// The protocol's values as the features use them: the errors a handler
// answers with, reading members of params, and positions and ranges in
// the client's unit.
#pragma once

#include "lsp/documents.h"
#include "lsp/positions.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {

using json = nlohmann::json;

// A value as JSON text; bytes of a damaged buffer are written as
// replacement characters rather than refused.
std::string dumped(const json& value);

// Why a message body is refused before it is parsed, or nothing: it nests
// deeper than `max_depth` arrays and objects, or holds more values than
// one for every `bytes_per_value` of its bytes (and more than
// `free_values`). What the server reads of a message is far inside both;
// a message past them would take memory many times its size as values.
constexpr std::size_t max_depth = 256;
constexpr std::size_t bytes_per_value = 4;
constexpr std::size_t free_values = std::size_t{1} << 16;
std::optional<std::string> too_complex(std::string_view body);

// A result written as JSON text, in pieces of about 64 KiB: a large
// answer is never copied to a larger room as it grows, nor into its frame.
class JsonText {
public:
    void append(std::string_view text) {
        if (pieces_.empty() || pieces_.back().size() >= piece_size) {
            pieces_.emplace_back();
            pieces_.back().reserve(piece_size + 256);
        }
        pieces_.back().append(text);
        size_ += text.size();
    }
    JsonText& operator+=(std::string_view text) {
        append(text);
        return *this;
    }
    std::size_t size() const { return size_; }
    const std::vector<std::string>& pieces() const { return pieces_; }

private:
    static constexpr std::size_t piece_size = std::size_t{1} << 16;
    std::vector<std::string> pieces_;
    std::size_t size_ = 0;
};

// The error codes of JSON-RPC and of the protocol.
namespace error_code {
constexpr int parse_error = -32700;
constexpr int invalid_request = -32600;
constexpr int method_not_found = -32601;
constexpr int invalid_params = -32602;
constexpr int internal_error = -32603;
constexpr int server_not_initialized = -32002;
}  // namespace error_code

// Thrown by a handler: the request is answered with this error.
struct RpcError {
    int code;
    std::string message;
};

// The member key of an object; invalid params if it is missing.
const json& member(const json& object, const char* key);
json& member(json& object, const char* key);
// The member as a string or an integer; invalid params if absent or of another type.
const std::string& string_member(const json& object, const char* key);
long long integer_member(const json& object, const char* key);

// What every feature request carries: the document and, for most, a place in it.
struct Target {
    const Document* document = nullptr;
    Place place;
};

// A client range from byte places.
json range_json(const Document& document, Place begin, Place end, Encoding encoding);
// The range of `length` bytes from a place on one line.
json word_range(const Document& document, Place begin, std::size_t length, Encoding encoding);
json location_json(const Document& document, Place begin, std::size_t length, Encoding encoding);

}  // namespace lsp
