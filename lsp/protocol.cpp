/*
 * Checks message bodies before they are parsed, reads members out of params, and builds the JSON
 * of positions and ranges. The readers throw RpcError with invalid_params, which the server turns
 * into an error reply or a log message. The range builders rest on one another and end in
 * position_of, which turns byte places into the client's unit.
 */
#include "lsp/protocol.h"

#include <algorithm>

namespace lsp {

std::string dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::optional<std::string> too_complex(std::string_view body) {
    std::size_t values = 0, depth = 0;
    // A body of 400,000 bytes may hold 100,000 values; below 262,144 bytes the floor of 65,536
    // applies.
    const std::size_t allowed = std::max(free_values, body.size() / bytes_per_value);
    for (std::size_t i = 0; i < body.size(); ++i) {
        switch (body[i]) {
            case '"':
                // A string holds no structure: on to its closing quote.
                for (++i; i < body.size() && body[i] != '"'; ++i)
                    if (body[i] == '\\') ++i;
                // i rests on the closing quote, which the outer ++i steps over. An unclosed string
                // ends the scan.
                break;
            case '[':
            case '{':
                if (++depth > max_depth)
                    return "the message nests deeper than " + std::to_string(max_depth) + " arrays and objects";
                // Values are estimated from brackets and commas: [1,2,3] counts three, one for the
                // bracket and two for the commas.
                ++values;
                break;
            case ']':
            case '}':
                // A stray closer must not wrap the unsigned depth; bad nesting is left to the
                // parser.
                if (depth > 0) --depth;
                break;
            case ',': ++values; break;
            default: break;
        }
        if (values > allowed)
            return "the message holds more values than one for every " + std::to_string(bytes_per_value) + " of its bytes";
    }
    return std::nullopt;
}

const json& member(const json& object, const char* key) {
    if (!object.is_object()) throw RpcError{error_code::invalid_params, "the params are not an object"};
    auto it = object.find(key);
    if (it == object.end()) throw RpcError{error_code::invalid_params, std::string("'") + key + "' is missing"};
    return *it;
}

json& member(json& object, const char* key) {
    // Casting const away is sound because the object came in as non-const.
    return const_cast<json&>(member(static_cast<const json&>(object), key));
}

const std::string& string_member(const json& object, const char* key) {
    const json& value = member(object, key);
    if (!value.is_string()) throw RpcError{error_code::invalid_params, std::string("'") + key + "' is not a string"};
    return value.get_ref<const std::string&>();
}

long long integer_member(const json& object, const char* key) {
    const json& value = member(object, key);
    if (!value.is_number_integer())
        throw RpcError{error_code::invalid_params, std::string("'") + key + "' is not an integer"};
    // An unsigned value also passes is_number_integer, and 9223372036854775808 would turn negative
    // as a long long.
    if (value.is_number_unsigned() && value.get<unsigned long long>() > 0x7fffffffffffffffULL)
        throw RpcError{error_code::invalid_params, std::string("'") + key + "' is out of range"};
    return value.get<long long>();
}

namespace {
json position_json(Position p) { return {{"line", p.line}, {"character", p.character}}; }
}  // namespace

json range_json(const Document& document, Place begin, Place end, Encoding encoding) {
    return {{"start", position_json(document.position_of(begin, encoding))},
            {"end", position_json(document.position_of(end, encoding))}};
}

json word_range(const Document& document, Place begin, std::size_t length, Encoding encoding) {
    return range_json(document, begin, {begin.line, begin.column + length}, encoding);
}

json location_json(const Document& document, Place begin, std::size_t length, Encoding encoding) {
    return {{"uri", document.uri()}, {"range", word_range(document, begin, length, encoding)}};
}

}  // namespace lsp
