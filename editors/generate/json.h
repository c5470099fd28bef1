// A small JSON value for the grammar: objects keep their members in the
// order they were given, so that the written file reads in a fixed order.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace editors {

class Json {
public:
    using Member = std::pair<std::string, Json>;

    Json(const char* text) : kind_(Kind::string), text_(text) {}
    Json(std::string text) : kind_(Kind::string), text_(std::move(text)) {}
    static Json object(std::vector<Member> members);
    static Json array(std::vector<Json> items);

    // Adds a member to an object, or an item to an array.
    Json& add(std::string key, Json value);
    Json& push(Json item);

    // The value as JSON text, indented by two blanks a level.
    std::string write() const;

private:
    enum class Kind { string, object, array };
    explicit Json(Kind kind) : kind_(kind) {}
    void write(std::string& out, int depth) const;

    Kind kind_;
    std::string text_;
    std::vector<Member> members_;
    std::vector<Json> items_;
};

}  // namespace editors
