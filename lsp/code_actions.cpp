// Code actions: the fix that a message offers, as a quickfix on its
// diagnostic. A message offers at most one fix (its edits go together), so
// each action is the preferred one for its diagnostic.
#include "lsp/features.h"
#include "lsp/outline.h"

namespace lsp {
namespace {

// A position of the protocol as a pair that orders as positions do.
std::pair<long long, long long> position_of(const json& position) {
    auto number = [&](const char* key) {
        auto it = position.find(key);
        if (it == position.end() || !it->is_number_integer()) throw RpcError{error_code::invalid_params, "a position needs a line and a character"};
        return it->get<long long>();
    };
    return {number("line"), number("character")};
}

// True when the two ranges of the protocol share a position.
bool meet(const json& a, const json& b) {
    return position_of(a.at("start")) <= position_of(b.at("end")) && position_of(b.at("start")) <= position_of(a.at("end"));
}

// What the action is called in the editor's menu.
std::string title_of(const Document& document, const std::vector<tplc::Fix>& fixes) {
    if (fixes.size() != 1) return "Apply the fix";
    const tplc::Fix& fix = fixes[0];
    if (fix.text == "\n") return "End the line";
    if (fix.end_column == fix.column) return "Insert '" + fix.text + "'";
    std::string_view line = document.line(line_index(fix.line));
    std::size_t from = std::min(column_index(fix.column), line.size());
    std::string_view replaced = line.substr(from, static_cast<std::size_t>(fix.end_column - fix.column));
    if (fix.text.empty()) {
        bool blanks = replaced.find_first_not_of(" \t") == std::string_view::npos;
        return blanks ? "Remove the blanks" : "Remove '" + std::string(replaced) + "'";
    }
    return "Change '" + std::string(replaced) + "' to '" + fix.text + "'";
}

bool wants_quickfix(const json* only) {
    if (!only || !only->is_array()) return true;
    for (const json& kind : *only)
        if (kind.is_string() && (kind == "quickfix" || kind.get<std::string>().rfind("quickfix.", 0) == 0)) return true;
    return false;
}

}  // namespace

json code_actions(const Document& document, const json& range, const json* only, Encoding encoding) {
    json actions = json::array();
    if (!range.is_object() || !range.contains("start") || !range.contains("end"))
        throw RpcError{error_code::invalid_params, "codeAction needs a range"};
    if (!wants_quickfix(only)) return actions;
    for (const tplc::Message& m : document.analysis().messages) {
        if (m.fixes.empty()) continue;
        json diagnostic = diagnostic_of(document, m, encoding);
        if (!meet(diagnostic["range"], range)) continue;
        json edits = json::array();
        for (const tplc::Fix& fix : m.fixes) {
            Place begin{line_index(fix.line), column_index(fix.column)};
            Place end{line_index(fix.end_line), column_index(fix.end_column)};
            edits.push_back({{"range", range_json(document, begin, end, encoding)}, {"newText", fix.text}});
        }
        actions.push_back({{"title", title_of(document, m.fixes)},
                           {"kind", "quickfix"},
                           {"diagnostics", json::array({std::move(diagnostic)})},
                           {"isPreferred", true},
                           {"edit", {{"changes", {{document.uri(), std::move(edits)}}}}}});
    }
    return actions;
}

}  // namespace lsp
