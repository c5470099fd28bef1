/*
 * A tree of JSON values is built by the factories, add and push, and turned into text by one
 * recursive walk. The public write starts the private one at depth 0, and each object or array
 * passes depth + 1 to its children. All text, keys included, goes through quote, so callers hand
 * over raw strings.
 */
#include "editors/generate/json.h"

#include <cstdio>

namespace editors {

Json Json::object(std::vector<Member> members) {
    Json value(Kind::object);
    value.members_ = std::move(members);
    return value;
}

Json Json::array(std::vector<Json> items) {
    Json value(Kind::array);
    value.items_ = std::move(items);
    return value;
}

Json& Json::add(std::string key, Json value) {
    // No search for an equal key is made: a repeated key is written twice.
    members_.emplace_back(std::move(key), std::move(value));
    return *this;
}

Json& Json::push(Json item) {
    items_.push_back(std::move(item));
    return *this;
}

std::string Json::write() const {
    std::string out;
    write(out, 0);
    out += '\n';
    return out;
}

namespace {

void quote(std::string& out, const std::string& text) {
    out += '"';
    for (char byte : text) {
        // As a signed char, a UTF-8 byte such as 0xC3 would be negative and pass the test below
        // 0x20.
        unsigned char c = static_cast<unsigned char>(byte);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace

void Json::write(std::string& out, int depth) const {
    // At depth 1 the members stand after four blanks and the closing bracket after two.
    const std::string indent(static_cast<size_t>(2 * (depth + 1)), ' ');
    const std::string close(static_cast<size_t>(2 * depth), ' ');
    switch (kind_) {
        case Kind::string: quote(out, text_); return;
        case Kind::object:
            if (members_.empty()) {
                out += "{}";
                return;
            }
            out += "{\n";
            for (size_t i = 0; i < members_.size(); ++i) {
                out += indent;
                quote(out, members_[i].first);
                out += ": ";
                members_[i].second.write(out, depth + 1);
                // JSON allows no comma after the last member.
                out += i + 1 < members_.size() ? ",\n" : "\n";
            }
            out += close + "}";
            return;
        case Kind::array:
            if (items_.empty()) {
                out += "[]";
                return;
            }
            out += "[\n";
            for (size_t i = 0; i < items_.size(); ++i) {
                out += indent;
                items_[i].write(out, depth + 1);
                out += i + 1 < items_.size() ? ",\n" : "\n";
            }
            out += close + "]";
            return;
    }
}

}  // namespace editors
